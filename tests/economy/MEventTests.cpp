/*
 * Checks that the event named by remote configuration becomes the current one, is stored, and
 * comes back after a restart, and that the event settings drop bad entries. The fixture boots the
 * whole core, and Refresh hands server data to the network object, from which the event model
 * picks up the name. The two EventSettings tests boot no core and look at the parsed list alone.
 */
#include "economy/MEvent.h"

#include "core/network/Network.h"
#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "economy/EconomyModels.h"
#include "economy/EventSettings.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "tests/core/helpers/SettingsFolder.h"

#include <gtest/gtest.h>

namespace {

using MyGame::Core::Game;
using MyGame::Core::GameCore;
using MyGame::Core::SaveDB;
using MyGame::Economy::EventSettings;
using MyGame::Economy::EventType;

// The event model as the registry runs it, on a started core with an in-memory store.
struct SeasonalEvent : ::testing::Test {
    // First, so what follows is made in its world.
    Engine::Headless host;
    SeasonalEvent()
    {
        // Settings are written and models installed before Boot, because the models it starts read
        // them. A test can use Event() at once without starting anything itself.
        settings.Write("GlobalSettings", R"({"config": {}})");
        settings.Write("EventSettings", R"({"events": [
            {"Type": 0, "ID": "none", "Rewards": ["card_back_plain"]},
            {"Type": 1, "ID": "christmas", "Rewards": ["card_back_snow", "table_pine"]}
        ]})");
        MyGame::Economy::InstallModels();
        Boot();
    }
    void Boot()
    {
        GameCore::Create();
        host.driver.Step();
        GameCore::Instance()->LoadComponents();
    }
    MyGame::Economy::IEvent& Event() { return *Game::Event(); }
    void Refresh(const char* eventName)
    {
        MyGame::Core::ServerData data;
        data.eventName = eventName;
        GameCore::Instance()->Network()->ReceiveServerData(data);
    }

    // Members are made before the constructor's body runs, so the settings folder and the store
    // are in place when Boot needs them. SaveDB owns the store; this is only a borrowed reference
    // to it.
    TestHelpers::SettingsFolder settings;
    Engine::MemoryStore& store
        = static_cast<Engine::MemoryStore&>(SaveDB::SetStore(std::make_unique<Engine::MemoryStore>()));
};

TEST_F(SeasonalEvent, RemoteConfigurationSwitchesTheEventAndStoresItAtOnce)
{
    EXPECT_FALSE(Event().IsEvent()) << "a fresh install has no event";
    EXPECT_EQ(Event().EventType(), EventType::None);

    Refresh("christmas");
    EXPECT_TRUE(Event().IsEvent());
    EXPECT_EQ(Event().EventType(), EventType::Christmas);
    store.DropUnflushed();
    EXPECT_EQ(store.Get("event"), R"({"Type":1})") << "stored with a flush";

    // The marker is text the model does not write, so a save of any kind would replace it.
    // "christmas" is already current, while "easter" and the empty name match no entry in the
    // settings, so all three leave the event as it is.
    store.Set("event", "marker");
    for (const char* keeps : { "christmas", "easter", "" }) {
        SCOPED_TRACE(keeps);
        Refresh(keeps);
        EXPECT_EQ(Event().EventType(), EventType::Christmas);
        EXPECT_EQ(store.Get("event"), "marker") << "no change, no save";
    }

    // Unlike an unknown name, "none" is an entry of its own, so it does end the event and is
    // saved.
    Refresh("none");
    EXPECT_FALSE(Event().IsEvent());
    EXPECT_EQ(store.Get("event"), R"({"Type":0})");
}

TEST_F(SeasonalEvent, SurvivesARestartAndStopsListeningWhenCleared)
{
    Refresh("christmas");
    // The core and its network stay up while the models are gone. Had the old model kept its
    // subscription, the next refresh would have stored type 0.
    Game::PrepareClear();
    Game::Clear();
    Refresh("none");
    EXPECT_EQ(store.Get("event"), R"({"Type":1})") << "a cleared model no longer follows the refresh";
    // The new model hears no refresh, so Christmas can only come from the stored record.
    Game::Create();
    Game::Init();
    Game::Start();
    EXPECT_EQ(Event().EventType(), EventType::Christmas);
}

TEST(EventSettings, FindsEntriesByIdAndTypeAndSkipsBadOnes)
{
    Engine::LogCapture log;
    // Problems are sent to the log as warnings, which lets the capture above count them.
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    auto settings = EventSettings::FromJson(Engine::Json::parse(R"({"events": [
        {"Type": 1, "ID": "christmas", "Rewards": ["card_back_snow"]},
        {"Type": 1, "ID": "christmas_late"},
        {"Type": 7, "ID": "unknown_type"},
        {"ID": "no_type"},
        {"Type": 0, "ID": 5},
        {"Type": 0, "ID": "none"}
    ]})"),
        "EventSettings.json", problems);
    // Six entries go in and three stay: christmas, christmas_late, which may lack Rewards, and
    // none. The unknown type 7, the missing type and the numeric ID are dropped with one warning
    // each.
    EXPECT_EQ(settings.Events().size(), 3u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3);
    ASSERT_NE(settings.GetEventData("christmas"), nullptr);
    EXPECT_EQ(settings.GetEventData("christmas")->Rewards, (std::vector<std::string> { "card_back_snow" }));
    EXPECT_EQ(settings.GetEventData("Christmas"), nullptr) << "IDs compare exactly";
    EXPECT_EQ(settings.GetEventData(EventType::Christmas)->ID, "christmas") << "the first entry of the type";
    EXPECT_EQ(settings.GetEventData(EventType::None)->ID, "none");
    EXPECT_EQ(settings.GetEventData("unknown_type"), nullptr);
}

TEST(EventSettings, TheAuthoredFileNamesNoneAndChristmas)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    // Must stand before Instance(), or warnings raised while the file loads would be missed.
    Engine::LogCapture log;
    const EventSettings& settings = EventSettings::Instance();
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_NE(settings.GetEventData(EventType::None), nullptr);
    ASSERT_NE(settings.GetEventData(EventType::Christmas), nullptr);
    EXPECT_EQ(settings.GetEventData(EventType::Christmas)->ID, "christmas");
}

}
