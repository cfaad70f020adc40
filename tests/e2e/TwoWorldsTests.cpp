/*
 * Runs several headless worlds in one process and checks that code which looks up services through
 * the current world gets that world's own. The first test installs the services and a window stage
 * in two worlds, alternates their frames, then compares service addresses, language, windows,
 * tweens and saved data. In() switches the current world for one call, and a nested host does so
 * for a whole block. The second test checks the mechanism underneath: a new host, a running frame
 * and an explicit scope each set the current world, and the last two give the previous one back.
 */
#include "core/random/GameRandom.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "core/settings/Config.h"
#include "core/windows/IWindowsManager.h"
#include "engine/ContentProblem.h"
#include "engine/anim/Tween.h"
#include "engine/backend/null/Headless.h"
#include "services/AudioManager.h"
#include "services/MSettings.h"
#include "services/ServicesInstaller.h"
#include "services/StringsDb.h"
#include "services/StringsManager.h"
#include "tests/e2e/helpers/WindowStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MyGame::Core::GameCore;
using MyGame::Core::SaveDB;
using TestHelpers::GameWindows;
using TestHelpers::WindowStage;

// What `ask` answers with `host`'s world current, as a call of that game.
template <class Ask> auto In(Engine::Headless& host, Ask ask)
{
    // The scope lives until the function returns, so ask() runs wholly in the host's world and the
    // caller's world comes back afterwards. The plain auto return type would copy a referenced
    // object, which is why callers that compare services return addresses.
    Engine::World::Scope scope(host.world);
    return ask();
}

// Falls back to the first registered window when the name is not found, so the returned reference
// is valid as long as the list is not empty.
const TestHelpers::GameWindow& SettingsWindow()
{
    for (const auto& window : GameWindows())
        if (std::string(window.name) == "SettingsWindow")
            return window;
    return GameWindows().front();
}

// Two games in one process whose frames take turns, with a content check run between
// them: every service each reaches through X::Instance() is its own world's.
TEST(TwoWorlds, InterleavedGamesAndAContentCheckNeverSeeEachOthersServices)
{
    // A new host makes its world current, so each InstallServices call fills the host built just
    // before it. Building both hosts first would send both calls to the second world.
    Engine::Headless english;
    MyGame::Services::InstallServices();
    WindowStage first(english.world, english.driver, SettingsWindow(), "en");
    Engine::Headless german;
    MyGame::Services::InstallServices();
    WindowStage second(german.world, german.driver, SettingsWindow(), "de");
    // Alternating the frames gives a service shared by mistake the chance to be touched by both
    // games before the checks.
    for (int frame = 0; frame < 5; ++frame) {
        english.driver.Step();
        german.driver.Step();
    }

    GameCore* englishCore = In(english, [] { return GameCore::Instance(); });
    GameCore* germanCore = In(german, [] { return GameCore::Instance(); });
    ASSERT_NE(englishCore, nullptr);
    ASSERT_NE(germanCore, nullptr);
    EXPECT_NE(englishCore, germanCore);
    EXPECT_EQ(&englishCore->GetWorld(), &english.world);
    EXPECT_EQ(&germanCore->GetWorld(), &german.world);
    // The checks compare addresses, not contents: two separate services may well hold equal
    // values.
    EXPECT_NE(In(english, [] { return &SaveDB::GetStore(); }), In(german, [] { return &SaveDB::GetStore(); }));
    EXPECT_NE(In(english, [] { return &MyGame::Core::Config::Instance(); }),
        In(german, [] { return &MyGame::Core::Config::Instance(); }));
    EXPECT_NE(In(english, [] { return &MyGame::Services::MSettings::Instance(); }),
        In(german, [] { return &MyGame::Services::MSettings::Instance(); }));
    EXPECT_NE(In(english, [] { return &MyGame::Core::GameRandom(); }),
        In(german, [] { return &MyGame::Core::GameRandom(); }));
    EXPECT_NE(In(english, [] { return MyGame::Services::AudioManager::Instance(); }),
        In(german, [] { return MyGame::Services::AudioManager::Instance(); }));
    // Both languages are read back afterwards: German must follow the change while English keeps
    // the "en" its stage was given.
    In(german, [] {
        MyGame::Services::StringsManager::Instance().ChangeLanguage("de");
        return 0;
    });
    german.driver.Step();
    EXPECT_EQ(In(german, [] { return MyGame::Services::StringsManager::Instance().CurrentLocale(); }), "de");
    EXPECT_EQ(In(english, [] { return MyGame::Services::StringsManager::Instance().CurrentLocale(); }), "en")
        << "the other game's language stays";

    // A content check between the games' frames reads the content in a world of its own.
    const MyGame::Services::StringsDb* englishTable
        = In(english, [] { return &MyGame::Services::StringsDb::Instance(); });
    {
        // This host is the current world until the block ends, so the bare Instance() calls inside
        // it need no In(). Its core is null because none was created in this world.
        Engine::Headless check;
        EXPECT_NE(&MyGame::Services::StringsDb::Instance(), englishTable);
        Engine::ContentProblems problems;
        MyGame::Services::StringsDb::Instance().FindMissing(problems);
        EXPECT_TRUE(problems.IsEmpty());
        EXPECT_EQ(GameCore::Instance(), nullptr) << "the check has no core";
    }
    // The same address as before the block shows that the table was neither replaced nor rebuilt
    // elsewhere.
    EXPECT_EQ(In(english, [] { return &MyGame::Services::StringsDb::Instance(); }), englishTable)
        << "the check left the game's table alone";

    // A window opened in one game shows there only, and its tweens step with that game's frames.
    ASSERT_NE(In(english, [&] { return first.Open(); }), nullptr);
    auto* englishWindows = In(english, [] { return Zembra::Main::Windows::IWindowsManager::Instance(); });
    auto* germanWindows = In(german, [] { return Zembra::Main::Windows::IWindowsManager::Instance(); });
    ASSERT_NE(englishWindows, nullptr);
    ASSERT_NE(germanWindows, nullptr);
    EXPECT_NE(englishWindows, germanWindows);
    EXPECT_TRUE(englishWindows->HasActiveWindows());
    EXPECT_FALSE(germanWindows->HasActiveWindows());
    // The second stage was built but never opened, so its world must have neither a window nor a
    // running tween, though the first world has just opened one.
    EXPECT_EQ(second.Window(), nullptr);
    EXPECT_EQ(Engine::Tweens::CountActive(german.world), 0u);

    // A save in one game reaches its store only.
    In(english, [] {
        // Only the English world is current during the save, so the "settings" key must turn up in
        // its store and stay absent from the German one.
        GameCore::Instance()->Save(true);
        return 0;
    });
    EXPECT_TRUE(In(english, [] { return SaveDB::GetStore().Has("settings"); }));
    EXPECT_FALSE(In(german, [] { return SaveDB::GetStore().Has("settings"); }));
}

TEST(TwoWorlds, TheCurrentWorldIsTheOneWhoseFrameOrScopeRuns)
{
    Engine::Headless first;
    Engine::Headless second;
    // Both hosts are alive here; the one built last decides the current world.
    EXPECT_EQ(Engine::World::Current(), &second.world) << "the innermost host's scope";
    Engine::World* duringFrame = nullptr;
    // The callback notes the world seen from inside the frame, which cannot be observed after
    // Step() has returned.
    auto probe = first.world.OnPhase(Engine::FramePhase::Tick).Add([&] { duringFrame = Engine::World::Current(); });
    // The first world is stepped while the second is current, so the frame has to switch worlds
    // and switch back.
    first.driver.Step();
    EXPECT_EQ(duringFrame, &first.world) << "a frame makes its own world current";
    EXPECT_EQ(Engine::World::Current(), &second.world) << "and gives the caller's back";
    {
        Engine::World::Scope scope(first.world);
        EXPECT_EQ(Engine::World::Current(), &first.world);
    }
    EXPECT_EQ(Engine::World::Current(), &second.world);
}

}
