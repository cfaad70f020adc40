#include "core/registry/GameCore.h"

#include "core/network/Network.h"
#include "core/registry/Game.h"
#include "core/registry/WorldOwned.h"
#include "core/saves/SaveComponent.h"
#include "core/time/ITimeManager.h"
#include "engine/Log.h"
#include "tests/core/helpers/CoreHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MyGame::Core::CorePiece;
using MyGame::Core::Game;
using MyGame::Core::GameCore;
using MyGame::Core::GameModel;
using TestHelpers::CoreHost;

std::vector<std::string>& Journal()
{
    // Lives as long as the process and is shared by the lambdas and classes below, so lines
    // outlast a test. The fixture empties it, and tests empty it again just before the part they
    // compare.
    static std::vector<std::string> journal;
    return journal;
}

// Each installed maker returns this same type, so the name is what tells which piece a lookup by
// type has found.
struct Service : MyGame::Core::ICoreService {
    explicit Service(std::string name)
        : name(std::move(name))
    {
    }
    std::string name;
};

// Having a maker does not mean being made at start: the start test sees no line for the frame
// counter, which shows up only in the restart test, where debug components are enabled.
CorePiece AllPieces[]
    = { CorePiece::Vibration, CorePiece::WindowsManager, CorePiece::SceneManager, CorePiece::AudioManager,
          CorePiece::BackButton, CorePiece::Advertise, CorePiece::LocalNotifications, CorePiece::FrameCounter };

// Every piece journals when it is made, on which object.
void InstallJournalingPieces()
{
    // The maker runs long after this loop has ended, so it holds its own copy of the piece; a
    // reference would dangle.
    for (CorePiece piece : AllPieces)
        GameCore::Hooks().Install(piece, [piece](GameCore&, Engine::GameObject& object) {
            Journal().push_back(Engine::Str(MyGame::Core::NameOf(piece), " on ", object.GetName()));
            return std::make_unique<Service>(MyGame::Core::NameOf(piece));
        });
    GameCore::Hooks().startStrings = [] { Journal().push_back("strings"); };
    GameCore::Hooks().coldStart = [] { Journal().push_back("settings"); };
}

// A persisted record of one counter, to see what the store holds after saves.
struct CounterState {
    int Count = 0;
    // The text "Count" is the key in the stored record, as in {"Count":7}. The tests compare that
    // JSON literally, so renaming the key breaks them.
    static constexpr auto Fields() { return std::tuple { MyGame::Core::Field("Count", &CounterState::Count) }; }
};

class ICounter {
public:
    virtual ~ICounter() = default;
    // Returns a reference so that a test can change the state in place, which saves nothing by
    // itself; the value reaches the store only with a later save.
    virtual int& Count() = 0;
};

// A model for the Items slot: saves on the core's save event, and notes whether the tick
// had been heard when it was made.
class CounterModel final : public MyGame::Core::SaveComponent<CounterState>, public ICounter {
public:
    // Records how many ticks had been heard at the moment of construction, which is how the tick
    // test proves that the first tick precedes the models.
    CounterModel() { Journal().push_back(Engine::Str("model made after ", TicksHeard(), " ticks")); }
    // This name is also the key of the record in the store, the one read with Get("counter").
    std::string_view ComponentName() const override { return "counter"; }
    void Init() { Initialize(); }
    int& Count() override { return State().Count; }
    // Counted by the tick test's listener, not by the model. It is static because it has to be
    // there before a model exists and outlast each model that a restart replaces.
    static int& TicksHeard()
    {
        static int ticks = 0;
        return ticks;
    }

protected:
    // A count of 0 is what a model shows when the store has no record for it, for example after a
    // restart that wipes the store.
    CounterState CreateDefaultState() const override { return {}; }
};

struct CoreLifeCycle : ::testing::Test {
    // Members are built before this body runs, so whatever setting up the host might journal is
    // dropped here too.
    CoreLifeCycle()
    {
        Journal().clear();
        CounterModel::TicksHeard() = 0;
    }
    // Logging on, so the core's lines can be checked; kept off the test output.
    CoreHost core { R"({"logEnabled": true})" };
    // Declared after the host, so it is destroyed first and capturing ends before the host is torn
    // down.
    Engine::LogCapture quiet;
};

TEST_F(CoreLifeCycle, StartMakesThePiecesInOrderOnceAndLogsThem)
{
    InstallJournalingPieces();
    // An installed piece whose maker is empty gets skipped and is named as absent in the start log
    // line.
    GameCore::Hooks().makers[static_cast<int>(CorePiece::AudioManager)] = nullptr;
    Engine::LogCapture log;
    GameCore* created = GameCore::Create();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(GameCore::Create(), created) << "a second Create does nothing";
    int starts = 0;
    // Create does not run the start itself; that waits for the first frame, which leaves room to
    // subscribe here and still hear it.
    auto onStart = created->OnStart.Add([&] { ++starts; });
    EXPECT_FALSE(created->HasStarted());

    core.host.driver.Step();
    // The pieces come first, then the strings, then the settings. Network and save area appear in
    // the log line below but not here, as they have no journaling maker.
    EXPECT_EQ(Journal(),
        (std::vector<std::string> { "vibration on [MainCore]", "windows manager on [WindowsManager]",
            "scene manager on [SceneManager]", "back key on [MainCore]", "strings", "settings" }));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(created->HasStarted());
    EXPECT_TRUE(log.Contains("GameCore started with: network, save area, vibration, windows manager, scene manager, "
                             "back key; absent: audio manager"));
    // Several services share this type; the lookup yields the first one made, here the vibration.
    ASSERT_NE(created->GetService<Service>(), nullptr);
    EXPECT_EQ(created->GetService<Service>()->name, "vibration");
    ASSERT_NE(created->Network(), nullptr);
    ASSERT_NE(created->SaveArea(), nullptr);

    core.host.world.GetScenes().Register("Lobby", [](Engine::World&) {});
    core.host.world.LoadScene("Lobby");
    // Steps past the scene change, so that an object tied to the old scene would be gone by the
    // time of the lookup.
    core.host.driver.Step(3);
    for (const char* survivor : { "[MainCore]", "[WindowsManager]", "[SceneManager]" })
        EXPECT_NE(core.host.world.FindObject(survivor), nullptr) << survivor << " survives scene loads";
    EXPECT_EQ(starts, 1) << "the start runs once";
    // Still the four pieces plus strings and settings, 4 + 2 = 6: the scene load made nothing
    // again.
    EXPECT_EQ(Journal().size(), 6u);
}

TEST_F(CoreLifeCycle, FocusLossSavesWithAFlushBetweenTheFocusEvents)
{
    Game::Install<ICounter, CounterModel>(GameModel::Items);
    GameCore& gameCore = core.Boot();
    gameCore.LoadComponents();
    // Changes only the live state, so the store has no counter record until the focus loss saves
    // one.
    Game::Get<ICounter>(GameModel::Items)->Count() = 7;

    Engine::LogCapture log;
    // Reads the store from inside the event. Finding "none" there proves that listeners run before
    // the save, so a change they make could still get into it.
    auto lost = gameCore.OnFocusLost.Add(
        [&] { Journal().push_back(Engine::Str("lost, stored: ", core.store.Get("counter").value_or("none"))); });
    auto regained = gameCore.OnFocusRecieve.Add([&] {
        Journal().push_back(Engine::Str("regained, pending writes: ", core.store.HasPendingWrites() ? "yes" : "no"));
    });
    Journal().clear();
    core.Send(Engine::InputEventType::FocusLost);
    // Throws away what was written but not flushed. The record read next can only be there if the
    // focus loss flushed it.
    core.store.DropUnflushed();
    EXPECT_EQ(core.store.Get("counter"), R"({"Count":7})") << "the save on focus loss was flushed";
    core.Send(Engine::InputEventType::FocusRegained);

    EXPECT_EQ(Journal(), (std::vector<std::string> { "lost, stored: none", "regained, pending writes: no" }));
    // Minus one stands for not found. The first check below proves that the lost line exists, the
    // second that the regained line exists and comes later.
    int lostLine = -1, regainedLine = -1;
    for (int i = 0; i < static_cast<int>(log.Lines().size()); ++i) {
        if (log.Lines()[i].text == "OnFocusLost")
            lostLine = i;
        if (log.Lines()[i].text == "OnFocusRecieve")
            regainedLine = i;
    }
    EXPECT_GE(lostLine, 0);
    EXPECT_GT(regainedLine, lostLine);
}

TEST_F(CoreLifeCycle, TickRunsAtOnceBeforeTheModelsAndThenEveryQuarterSecond)
{
    Game::Install<ICounter, CounterModel>(GameModel::Items);
    GameCore& gameCore = core.Boot();
    // Subscribed before LoadComponents, because the first tick is raised inside that call and
    // would otherwise be missed.
    auto counting = gameCore.OnUpdateEachTime.Add([](float seconds) {
        EXPECT_FLOAT_EQ(seconds, 0.25f);
        ++CounterModel::TicksHeard();
    });
    int frames = 0;
    auto perFrame = gameCore.OnUpdate.Add([&] { ++frames; });
    // Booting may have read the reachability already, so the test compares against this starting
    // count rather than zero.
    int reachabilityReads = core.host.platform.reachability.reads;

    Journal().clear();
    gameCore.LoadComponents();
    EXPECT_EQ(Journal(), (std::vector<std::string> { "model made after 1 ticks" }));
    EXPECT_EQ(core.host.platform.reachability.reads, reachabilityReads + 1) << "the network heard the first tick";

    // At 60 frames a second this is 60 OnUpdate calls, with a tick each 15 frames: 4 more on top
    // of the immediate one makes 5.
    core.host.driver.RunFor(1.0);
    EXPECT_EQ(CounterModel::TicksHeard(), 5) << "at 0, 0.25, 0.5, 0.75 and 1.0 s";
    EXPECT_EQ(frames, 60);
    // With the scale at 0 game time stands still, so another second of frames must add no tick.
    core.host.world.GetTime().SetTimeScale(0);
    core.host.driver.RunFor(1.0);
    EXPECT_EQ(CounterModel::TicksHeard(), 5) << "the tick runs on game time";
}

// A lazily made component that journals its tear-down.
class LazyComponent final : public MyGame::Core::IDependentComponent {
public:
    // Does not show in the restart test's comparison, since the journal is emptied after the
    // instance has been made.
    void Init() { Journal().push_back("lazy init"); }
    void PrepareClear() override { Journal().push_back("lazy prepare"); }
    void Clear() override
    {
        Journal().push_back("lazy clear");
        // Comes last because the instance given up here is this very object. Afterwards the test
        // expects Find to return null.
        MyGame::Core::WorldOwned<LazyComponent>::Drop();
    }
};

// Registered by reference from a test's stack, so it has to stay alive until the restart has
// cleared it and emptied the core's list.
struct Dependent : MyGame::Core::IDependentComponent {
    explicit Dependent(std::string name)
        : name(std::move(name))
    {
    }
    void PrepareClear() override { Journal().push_back(name + " prepare"); }
    void Clear() override { Journal().push_back(name + " clear"); }
    std::string name;
};

TEST_F(CoreLifeCycle, RestartTearsDownInOrderAndLoadsTheLoaderAgain)
{
    int loaderBuilds = 0;
    // Counts how often the loader scene is built, to show that one restart loads it exactly once.
    core.host.world.GetScenes().Register("Loader", [&](Engine::World&) { ++loaderBuilds; });
    // Empty templates are enough: the test only looks the objects up by name, to see them appear
    // and vanish.
    for (const char* name : { "Console", "Cheater" })
        core.host.world.GetTemplates().Register(name, [](Engine::GameObject&) {});
    core.settings.Write("GlobalSettings", R"({"config": {"debugComponentsEnabled": true}})");
    InstallJournalingPieces();
    GameCore::Hooks().clearEscapeActions = [] { Journal().push_back("escape actions emptied"); };
    Game::Install<ICounter, CounterModel>(GameModel::Items);

    GameCore& gameCore = core.Boot();
    int starts = 0;
    // The boot has already run the start, so this count stays 0 unless a restart wrongly raises
    // OnStart again.
    auto onStart = gameCore.OnStart.Add([&] { ++starts; });
    gameCore.LoadMainComponents();
    gameCore.LoadComponents();
    EXPECT_NE(core.host.world.FindObject("Console"), nullptr);
    EXPECT_NE(core.host.world.FindObject("Cheater"), nullptr);
    EXPECT_NE(core.host.world.FindObject("[FPSCounter]"), nullptr);
    Dependent strings("strings");
    gameCore.Register(strings);
    // The first request makes the instance, and that also enters it for tear-down. Coming after
    // the strings, it is torn down after them.
    MyGame::Core::WorldOwned<LazyComponent>::Instance();
    ASSERT_NE(Game::Time(), nullptr);

    Journal().clear();
    // The tear-down is finished when this returns, so the tick, models and journal can be checked
    // at once; only the scene load waits for the next frame.
    gameCore.RestartGame(false);
    EXPECT_FALSE(gameCore.IsTickRunning());
    EXPECT_EQ(Game::Time(), nullptr);
    EXPECT_EQ(Game::Get<ICounter>(GameModel::Items), nullptr);
    // Two full passes in registration order: everyone prepares before anyone clears, so a
    // component can still reach the others while it prepares.
    EXPECT_EQ(Journal(),
        (std::vector<std::string> {
            "escape actions emptied", "strings prepare", "lazy prepare", "strings clear", "lazy clear" }));
    EXPECT_EQ(MyGame::Core::WorldOwned<LazyComponent>::Find(), nullptr);
    EXPECT_TRUE(gameCore.GetDependentComponents().empty());
    core.host.driver.Step();
    EXPECT_EQ(loaderBuilds, 1);
    EXPECT_EQ(core.host.world.GetActiveSceneName(), "Loader");
    for (const char* gone : { "Console", "Cheater", "[FPSCounter]" })
        EXPECT_EQ(core.host.world.FindObject(gone), nullptr) << gone;

    // The loader that comes now finds the core started: it runs the per-start steps itself.
    EXPECT_TRUE(gameCore.HasStarted());
    Journal().clear();
    gameCore.StartStringsAndSettings();
    gameCore.LoadMainComponents();
    gameCore.LoadComponents();
    // A new model proves that the old one was dropped. It reports 0 ticks because nothing in this
    // test counts them.
    EXPECT_EQ(Journal(),
        (std::vector<std::string> {
            "strings", "settings", "model made after 0 ticks", "frame counter on [FPSCounter]" }))
        << "main components and notifications are not made again; the developer objects are";
    EXPECT_EQ(starts, 0) << "OnStart is raised once per process";
    EXPECT_TRUE(gameCore.IsTickRunning());
    EXPECT_NE(Game::Time(), nullptr);
    EXPECT_NE(core.host.world.FindObject("Cheater"), nullptr);
}

TEST_F(CoreLifeCycle, RestartKeepsTheStoreOrWipesIt)
{
    core.host.world.GetScenes().Register("Loader", [](Engine::World&) {});
    Game::Install<ICounter, CounterModel>(GameModel::Items);
    // Both passes use the same core, so the second one also shows that a restarted core can load
    // and restart again.
    for (bool reset : { false, true }) {
        SCOPED_TRACE(reset ? "RestartGame(true)" : "RestartGame(false)");
        GameCore& gameCore = core.Boot();
        gameCore.LoadComponents();
        Game::Get<ICounter>(GameModel::Items)->Count() += 5;
        gameCore.Save(true);
        core.store.SetAside("counter", "an older damaged copy");
        (void)core.store.Flush();

        gameCore.RestartGame(reset);
        // Undoes writes that were not flushed. With reset on, the keys can only stay gone if the
        // wipe itself was flushed.
        core.store.DropUnflushed();
        if (reset) {
            EXPECT_TRUE(core.store.Keys().empty());
            EXPECT_FALSE(core.store.AsideRecords().empty()) << "set-aside copies are kept for the player";
        } else {
            EXPECT_EQ(core.store.Keys(), (std::vector<std::string> { "counter", "time" }));
        }
        core.host.driver.Step();
        gameCore.LoadComponents();
        // The first model saved 0 + 5 = 5. After a plain restart the new model reads 5 back; after
        // a wipe it begins at the default 0.
        EXPECT_EQ(Game::Get<ICounter>(GameModel::Items)->Count(), reset ? 0 : 5)
            << "the model loads what the store kept";
        // Leaves no live model and no record behind, so the first pass's count of 5 cannot carry
        // over into the second.
        gameCore.RestartGame(true);
    }
}

TEST_F(CoreLifeCycle, RestartUsesTheSceneManagerOnceInstalled)
{
    std::vector<std::string> loaded;
    // While this hook is set, the scene request goes to it, so the missing "Loader" registration
    // causes no warning on the first restart.
    GameCore::Hooks().loadScene = [&](const std::string& scene) { loaded.push_back(scene); };
    GameCore& gameCore = core.Boot();
    Engine::LogCapture log;
    gameCore.RestartGame(false);
    EXPECT_EQ(loaded, (std::vector<std::string> { "Loader" }));

    // Without the hook the restart falls back to the world's own scenes, where "Loader" is
    // unknown. Hence exactly one warning for two restarts.
    GameCore::Hooks().loadScene = nullptr;
    gameCore.RestartGame(false);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no scene \"Loader\" is registered"), 1);
}

TEST(GameCoreExit, ExitAndWindowCloseSaveLikeAFocusLoss)
{
    for (bool throughExitGame : { true, false }) {
        SCOPED_TRACE(throughExitGame ? "ExitGame" : "window closed");
        // A new host for each pass, so that the quit request and stored record of the first cannot
        // satisfy the checks of the second.
        CoreHost fresh;
        Game::Install<ICounter, CounterModel>(GameModel::Items);
        GameCore& gameCore = fresh.Boot();
        gameCore.LoadComponents();
        Game::Get<ICounter>(GameModel::Items)->Count() = 3;
        int focusLost = 0;
        auto onLost = gameCore.OnFocusLost.Add([&] { ++focusLost; });
        if (throughExitGame)
            GameCore::ExitGame();
        else
            fresh.Send(Engine::InputEventType::Quit);
        EXPECT_TRUE(fresh.host.world.IsQuitRequested());
        // Exactly one: leaving must go through the focus-loss path, but not twice.
        EXPECT_EQ(focusLost, 1);
        fresh.store.DropUnflushed();
        EXPECT_EQ(fresh.store.Get("counter"), R"({"Count":3})");
    }
}

// ExitGame is static and must cope with there being no core: nothing is saved, yet the quit
// request still reaches the world.
TEST(GameCoreExit, WithoutACoreOnlyQuits)
{
    Engine::Headless host;
    GameCore::ExitGame();
    EXPECT_TRUE(host.world.IsQuitRequested());
}

}
