/*
 * Runs whole scene moves through SceneLoaderManager in a stepped world and checks the order and
 * timing of what happens. A move shows a loading screen, saves and flushes while the old scene is
 * covered, builds the new scene, waits, and then uncovers it. SceneHost's journal collects these
 * steps as texts, so one comparison covers the sequence. LobbyGame starts a test in the lobby with
 * a counter for back presses, while the restart test builds its own start-up scene and model.
 * Moves take simulated time, so results are read after stepping the driver.
 */
#include "core/scenes/SceneLoaderManager.h"

#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveComponent.h"
#include "core/scenes/BackButton.h"
#include "core/scenes/SceneLoaderObject.h"
#include "core/scenes/SceneLoaderPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/core/helpers/SceneHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using MyGame::Core::BackButton;
using MyGame::Core::GameCore;
using MyGame::Core::SceneLoaderManager;
using MyGame::Core::SceneLoaderObject;
using TestHelpers::LobbyGame;
using TestHelpers::SceneHost;
using Journal = std::vector<std::string>;

// The name under which the template is registered is also the name by which the screen is found in
// the world.
constexpr const char* ScreenName = SceneLoaderManager::PrefabName;

// A model's record of one counter.
struct CounterState {
    int Count = 0;
    static constexpr auto Fields() { return std::tuple { MyGame::Core::Field("Count", &CounterState::Count) }; }
};
// What the test sees of the model; the game registry is asked for this type and gives null while
// no model is loaded.
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int& Count() = 0;
};
// Joins the saved record to the interface: Count() hands out a reference into the state, so an
// assignment through it is what the next save writes.
class CounterModel final : public MyGame::Core::SaveComponent<CounterState>, public ICounter {
public:
    std::string_view ComponentName() const override { return "counter"; }
    void Init() { Initialize(); }
    int& Count() override { return State().Count; }

protected:
    CounterState CreateDefaultState() const override { return {}; }
};

// Does what the start-up scene does once the core has started: loads the models, puts the
// quit at the bottom of the back key's stack and opens the lobby 1.5 s later.
class StartUpLoader : public MyGame::Core::MyBehaviour {
protected:
    // The core is created here, before Start asks for its instance.
    void Created() override { GameCore::Create(); }
    void Start() override
    {
        // The core may or may not have started by now. Waiting for OnStart when it already has
        // would leave the loader idle, so both cases are handled.
        GameCore* core = GameCore::Instance();
        if (core->HasStarted())
            Run();
        else
            _started = core->OnStart.Add([this] { Run(); });
    }

private:
    void Run()
    {
        // Ends the subscription first, so a later OnStart cannot run the loader a second time.
        _started.Reset();
        GameCore& core = *GameCore::Instance();
        core.LoadMainComponents();
        core.LoadComponents();
        // Pushed before any scene adds its own action, so quitting stays the last thing the back
        // key reaches.
        BackButton::Instance()->EscapeActions.Push(GameCore::ExitGame);
        DoActionAfterDelay(1.5f, [] { MyGame::Core::ISceneLoaderManager::Instance()->LoadScene("Lobby"); });
    }
    Engine::Subscription _started;
};

Engine::GameObject* LoadingScreen(SceneHost& game)
{
    // Null while no move is showing a screen, which the tests also use to check that it has gone.
    return game.host.world.FindObject(ScreenName);
}

TEST(SceneLoaderManager, MovesLobbyLevelLobbyWithAFlushedSaveBeforeEachLoadAndTheEventsInOrder)
{
    LobbyGame lobby;
    SceneHost& game = lobby.game;
    ASSERT_NE(lobby.back, nullptr);
    Engine::World& world = game.host.world;
    double moveStart = 0;
    // What the models write at the save point, and whether the screen was covered then.
    auto saves = lobby.core->OnSave.Add([&] {
        Engine::GameObject* screen = LoadingScreen(game);
        float alpha = screen ? screen->GetComponent<Engine::CanvasGroup>()->GetAlpha() : 0;
        game.journal.push_back(
            Engine::Str("save in ", world.GetActiveSceneName(), alpha == 1 ? ", covered" : ", visible"));
        // Show takes 0.35 s and one Static cycle 0.6 s, so the save is due 0.95 s after the
        // request. Two steps of tolerance allow for events that fall between frames.
        double waited = world.GetTime().GetTime() - moveStart;
        EXPECT_NEAR(waited, 0.35 + 0.6, 2 * game.host.driver.GetStep()) << "after Show and one Static cycle";
    });

    const char* from = "Lobby";
    for (const char* to : { "Level", "Lobby" }) {
        SCOPED_TRACE(Engine::Str(from, " -> ", to));
        game.journal.clear();
        // Taken again for each move, since the save listener measures from it through its
        // reference.
        moveStart = world.GetTime().GetTime();
        ASSERT_TRUE(game.Scenes().LoadScene(to));
        EXPECT_TRUE(game.Scenes().IsLoading());
        EXPECT_NE(LoadingScreen(game), nullptr);
        ASSERT_TRUE(game.FinishMove());
        // The save comes before the flush and both before the build: models write while the old
        // scene exists, and the result is made to last before that scene is replaced.
        EXPECT_EQ(game.journal,
            (Journal { Engine::Str("started ", to), Engine::Str("save in ", from, ", covered"), "flush",
                Engine::Str("build ", to), Engine::Str("loaded ", to), Engine::Str("before ", to),
                Engine::Str("finished ", to) }));
        EXPECT_EQ(game.Scenes().PreviousSceneName(), from);
        EXPECT_EQ(world.GetActiveSceneName(), to);
        EXPECT_EQ(LoadingScreen(game), nullptr) << "the screen goes when the move is over";
        from = to;
    }
    EXPECT_EQ(game.log.Count(Engine::LogLevel::Warning), 0);
}

TEST(SceneLoaderManager, UncoversHalfASecondAfterTheArrivalWhenTheStaticCycleEnds)
{
    LobbyGame lobby;
    SceneHost& game = lobby.game;
    Engine::World& world = game.host.world;
    // Each time starts at -1, which no event can give, since simulated time begins at 0 or later.
    double loadedAt = -1;
    double beforeAt = -1;
    double finishedAt = -1;
    auto loaded = game.Scenes().OnSceneLoaded.Add([&](const std::string&) { loadedAt = world.GetTime().GetTime(); });
    auto before
        = game.Scenes().OnSceneBeforeAnimation.Add([&](const std::string&) { beforeAt = world.GetTime().GetTime(); });
    auto finished = game.Scenes().OnSceneAnimationFinished.Add([&](const std::string&) {
        finishedAt = world.GetTime().GetTime();
        // The screen must outlive this event, so its alpha can still be read here; another test
        // checks that it is gone after the move.
        Engine::GameObject* screen = LoadingScreen(game);
        ASSERT_NE(screen, nullptr) << "destroyed only after the last event";
        EXPECT_EQ(screen->GetComponent<Engine::CanvasGroup>()->GetAlpha(), 0.0f) << "Hide has played to its end";
    });
    double moveStart = world.GetTime().GetTime();
    ASSERT_TRUE(game.Scenes().LoadScene("Level"));
    ASSERT_TRUE(game.FinishMove());
    double frame = game.host.driver.GetStep();
    EXPECT_NEAR(beforeAt - loadedAt, SceneLoaderManager::LOADING_DELAY, frame);
    // Hide starts when the Static cycle under way ends (cycles of 0.6 s after the 0.35 s
    // of Show) and lasts 0.35 s.
    double cycles = (finishedAt - 0.35 - (moveStart + 0.35)) / 0.6;
    EXPECT_GT(finishedAt - beforeAt, 0.35 - frame);
    // At worst a new cycle has just begun, so a full 0.6 s passes before Hide.
    EXPECT_LT(finishedAt - beforeAt, 0.35 + 0.6 + frame);
    EXPECT_NEAR(cycles, std::round(cycles), 2 * frame / 0.6) << "Hide began at the end of a Static cycle";
}

TEST(SceneLoaderManager, RefusesAnUnknownSceneAndASecondRequestWhileAMoveRuns)
{
    LobbyGame lobby;
    SceneHost& game = lobby.game;

    EXPECT_FALSE(game.Scenes().LoadScene("Shop"));
    EXPECT_EQ(game.log.Count(Engine::LogLevel::Warning, "no scene named 'Shop' is registered; stayed in 'Lobby'"), 1);
    // Leaves time for a wrongly started move to show itself in the journal.
    game.host.driver.RunFor(2);
    EXPECT_TRUE(game.journal.empty()) << "nothing raised, nothing saved";
    EXPECT_EQ(game.host.world.GetActiveSceneName(), "Lobby");
    EXPECT_FALSE(game.Scenes().IsLoading());
    lobby.PressBack();
    EXPECT_EQ(lobby.backPresses, 1) << "the back key is not blocked";

    // A double tap on Play: both requests in one frame.
    ASSERT_TRUE(game.Scenes().LoadScene("Level"));
    // The same scene and another one are both refused, so the first request wins whatever the
    // second asks for.
    EXPECT_FALSE(game.Scenes().LoadScene("Level"));
    EXPECT_FALSE(game.Scenes().LoadScene("Lobby"));
    EXPECT_EQ(game.log.Count(Engine::LogLevel::Warning, "a scene change is under way"), 2);
    ASSERT_TRUE(game.FinishMove());
    // A second move queued by mistake would run now and lengthen the journal. No listener writes a
    // "save in" entry in this test, so only the flush marks the save point.
    game.host.driver.RunFor(2);
    EXPECT_EQ(game.journal,
        (Journal { "started Level", "flush", "build Level", "loaded Level", "before Level", "finished Level" }));
    EXPECT_EQ(game.host.world.FindObject(ScreenName), nullptr) << "no second screen left covering the game";
    lobby.PressBack();
    EXPECT_EQ(lobby.backPresses, 2);

    // The next move is taken again once the last one is over.
    EXPECT_TRUE(game.Scenes().LoadScene("Lobby"));
    EXPECT_TRUE(game.FinishMove());
}

// A move or an arrival that has no loading screen to uncover still raises both uncovering
// events, so the back key never stays blocked.
TEST(SceneLoaderManager, ScenesWithoutALoadingScreenStillRaiseTheUncoveringEvents)
{
    // The warning is null where none is looked for.
    struct Case {
        const char* name;
        std::function<void(SceneHost&)> arrange;
        // How the scene is asked for.
        bool throughManager;
        Journal expected;
        const char* warning;
    };
    // A direct load skips the manager's request, so there is no "started" and no flush, but the
    // arrival still raises the later events.
    const Journal viaWorld { "build Level", "loaded Level", "before Level", "finished Level" };
    const Journal uncovered { "started Level", "flush", "build Level", "loaded Level", "before Level",
        "finished Level" };
    const Case cases[] = {
        { "scene loaded straight through the world", [](SceneHost&) {}, false, viaWorld, nullptr },
        { "no loading screen template",
            [](SceneHost& game) { game.host.world.GetTemplates().Register(ScreenName, [](Engine::GameObject&) {}); },
            true, uncovered, "is loaded uncovered" },
        { "loading screen without its animations",
            [](SceneHost& game) {
                // The screen is built as usual and then loses its controller, so it exists but
                // cannot play Show. The move must not wait for an animation that never ends.
                game.host.world.GetTemplates().Register(ScreenName, [](Engine::GameObject& root) {
                    MyGame::Core::SceneLoaderPrefab::Build(root, nullptr);
                    root.GetComponent<Engine::Animator>()->SetController(
                        std::shared_ptr<const Engine::AnimatorController>());
                });
            },
            true, uncovered, "cannot play 'Show'" },
        { "zero-sized screen", [](SceneHost& game) { game.host.world.GetScreen().SetSize(0, 0); }, true, uncovered,
            nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyGame lobby;
        SceneHost& game = lobby.game;
        // Applied once the lobby is up and before the request, so it affects only the move under
        // test. Each case has its own LobbyGame, so a replaced template or screen size does not
        // reach the next one.
        c.arrange(game);
        if (c.throughManager) {
            ASSERT_TRUE(game.Scenes().LoadScene("Level"));
        } else {
            game.host.world.LoadScene("Level");
        }
        // A fixed time serves both ways of loading. A normal covered move takes about 1.9 s, so 3
        // s is enough even for that.
        game.host.driver.RunFor(3);
        EXPECT_EQ(game.journal, c.expected);
        EXPECT_FALSE(game.Scenes().IsLoading());
        if (c.warning) {
            EXPECT_EQ(game.log.Count(Engine::LogLevel::Warning, c.warning), 1);
        }
        lobby.PressBack();
        EXPECT_EQ(lobby.backPresses, 1) << "the back key works again";
        EXPECT_EQ(LoadingScreen(game), nullptr);
        if (!c.throughManager) {
            EXPECT_EQ(game.Scenes().PreviousSceneName(), "Loader") << "only moves change it";
        }
    }
}

TEST(SceneLoaderManager, RestartGoesThroughTheLoaderSceneAndBackToTheLobbyWithTheSavedState)
{
    using MyGame::Core::Game;
    using MyGame::Core::GameModel;
    SceneHost game;
    Game::Install<ICounter, CounterModel>(GameModel::Items);
    game.AddScene("Loader", [](Engine::World& world) { world.CreateObject("Loader").AddComponent<StartUpLoader>(); });
    game.AddScene("Lobby");
    game.AddScene("Level");
    Engine::World& world = game.host.world;
    // Both conditions are needed: the new scene is already active while the screen still covers
    // it. The limit of 600 steps makes a stuck move fail instead of running forever.
    auto settled = [&](const char* scene) {
        return game.host.driver.StepUntil(
            [&] { return world.GetActiveSceneName() == scene && !game.Scenes().IsLoading(); }, 600);
    };
    world.LoadScene("Loader");
    // The loader needs a step to create the core, and with it the scene manager whose events are
    // joined to the journal next.
    game.host.driver.Step();
    ASSERT_NE(MyGame::Core::ISceneLoaderManager::Instance(), nullptr);
    game.JournalEvents();
    ASSERT_TRUE(settled("Lobby"));
    GameCore& core = *GameCore::Instance();

    // Stored by the move to Level, which saves and flushes on its way; this is the value the
    // restart must bring back.
    Game::Get<ICounter>(GameModel::Items)->Count() = 3;
    ASSERT_TRUE(game.Scenes().LoadScene("Level"));
    ASSERT_TRUE(settled("Level"));
    Game::Get<ICounter>(GameModel::Items)->Count() = 99; // Not saved: a restart drops it.
    Engine::GameObject& levelObject = world.CreateObject("LevelFlow");
    BackButton& back = *BackButton::Instance();
    // Tied to the lifetime of an object in the level and placed above the quit, which makes two
    // actions.
    back.EscapeActions.Push(levelObject.GetLifetime().Token(), [&] { game.journal.push_back("back to lobby"); });
    ASSERT_EQ(back.EscapeActions.Count(), 2u);

    game.journal.clear();
    core.RestartGame(false);
    // The models are gone as soon as RestartGame returns, before the move to the loader flushes,
    // so the 99 has no one left to write it.
    EXPECT_EQ(Game::Get<ICounter>(GameModel::Items), nullptr);
    EXPECT_TRUE(back.EscapeActions.IsEmpty());
    EXPECT_TRUE(game.Scenes().IsLoading());
    // Waits through two moves with the loader's 1.5 s delay between them. The journal therefore
    // holds the full set of events twice, first for the loader and then for the lobby.
    ASSERT_TRUE(settled("Lobby"));
    EXPECT_EQ(game.journal,
        (Journal { "started Loader", "flush", "build Loader", "loaded Loader", "before Loader", "finished Loader",
            "started Lobby", "flush", "build Lobby", "loaded Lobby", "before Lobby", "finished Lobby" }));
    EXPECT_EQ(game.Scenes().PreviousSceneName(), "Loader");
    ASSERT_NE(Game::Get<ICounter>(GameModel::Items), nullptr);
    EXPECT_EQ(Game::Get<ICounter>(GameModel::Items)->Count(), 3) << "the models loaded what the last flush kept";

    // The loader put the quit back at the bottom of the stack: back in the lobby quits.
    EXPECT_EQ(back.EscapeActions.Count(), 1u);
    game.host.backend.Push(Engine::InputEvent::Of(Engine::InputEventType::Back));
    game.host.driver.Step();
    // The only action left is the quit, so one back press asks the world to end. The last journal
    // entry shows that quitting flushes too.
    EXPECT_TRUE(world.IsQuitRequested());
    EXPECT_EQ(game.journal.back(), "flush");
}

TEST(SceneLoaderManager, LoadingTextShrinksByCharactersBeyondTheLimit)
{
    auto repeat = [](const char* piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Case {
        std::string text;
        float scale;
    };
    const int limit = MyGame::Core::SceneLoaderPrefab::MaxSymbolNonScale;
    // The cases below are worked out for 14, so a changed limit fails here first and not as a
    // puzzling scale.
    ASSERT_EQ(limit, 14);
    // The scale is the limit divided by the number of characters, and at most 1: 14 / 28 = 0.5 and
    // 14 / 21 = 2/3. Fourteen two-byte letters are 28 bytes, so a count of bytes would wrongly
    // halve them.
    const Case cases[] = {
        { "Loading…", 1.0f },
        // Two bytes a character: counted by characters, not bytes.
        { repeat("ж", 14), 1.0f },
        { repeat("ж", 28), 0.5f },
        { repeat("a", 21), 2.0f / 3.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LobbyGame lobby;
        SceneHost& game = lobby.game;
        std::string asked;
        // Stands in for the game's texts and notes the key, so the test sees both what was asked
        // for and what was shown.
        game.texts = [&](const std::string& key) {
            asked = key;
            return c.text;
        };
        ASSERT_TRUE(game.Scenes().LoadScene("Level"));
        // Read straight after the request, without a step: the text and its scale must be set
        // before the screen is first drawn.
        Engine::GameObject* text = LoadingScreen(game)->FindChild("Text");
        EXPECT_EQ(asked, "str_scene_loading");
        EXPECT_EQ(text->GetComponent<Engine::Text>()->GetText(), c.text);
        Engine::Vector3 scale = text->GetTransform().GetLocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale);
        EXPECT_FLOAT_EQ(scale.y, c.scale);
        EXPECT_FLOAT_EQ(scale.z, c.scale);
        EXPECT_TRUE(game.FinishMove());
    }

    // The ratio is taken in floating point; no limit means full size.
    EXPECT_FLOAT_EQ(SceneLoaderObject::TextScaleFor(30, 20), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(SceneLoaderObject::TextScaleFor(20, 20), 1.0f);
    EXPECT_FLOAT_EQ(SceneLoaderObject::TextScaleFor(30, 0), 1.0f);
}

}
