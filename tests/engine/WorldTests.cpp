/*
 * Runs a whole world without a display and checks what happens in which order: scene loads,
 * templates, frame phases, input, focus and quitting. Probe components and phase hooks write lines
 * to a shared journal, and a test compares the lines after stepping the driver. Take() also
 * empties the journal, so a test calls it once to drop the start-up lines and again to see only
 * what followed. Scene loads and pushed input events wait for the next frame, which is why a step
 * stands between a request and its check.
 */
#include "engine/World.h"

#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "tests/engine/helpers/Misuse.h"
#include "tests/engine/helpers/Probe.h"

#include <gtest/gtest.h>

namespace {

using TestHelpers::Journal;
using TestHelpers::Lines;
using TestHelpers::Probe;

struct WorldTest : ::testing::Test {
    // Probes hold a reference to the journal, so it is declared before the host and therefore
    // destroyed after it; a probe that writes during the host's teardown still finds it.
    Journal journal;
    Engine::Headless host;

    void Push(Engine::InputEventType type) { host.backend.Push(Engine::InputEvent::Of(type)); }
};

TEST_F(WorldTest, LoadingASceneReplacesTheOldOneAndKeepsSurvivors)
{
    host.world.GetScenes().Register("Lobby",
        [this](Engine::World& world) { world.CreateObject("LobbyPanel").AddComponent<Probe>(journal, "lobby"); });
    host.world.GetScenes().Register("Level", [](Engine::World& world) { world.CreateObject("Table"); });
    auto& core = host.world.CreateObject("[MainCore]");
    core.SetSurvivesSceneLoads();
    std::vector<std::string> loaded;
    auto subscription = host.world.OnSceneLoaded.Add([&](const std::string& name) { loaded.push_back(name); });

    EXPECT_TRUE(host.world.LoadScene("Lobby"));
    EXPECT_EQ(host.world.GetActiveSceneName(), "") << "a load applies at the start of the next frame";
    host.driver.Step();
    EXPECT_EQ(host.world.GetActiveSceneName(), "Lobby");
    // A new component gets its start and its first update in the very frame that loads the scene.
    EXPECT_EQ(journal.Take(), (Lines { "lobby:created", "lobby:enabled", "lobby:start", "lobby:update" }));

    host.world.LoadScene("Level");
    host.driver.Step();
    // There is no further "lobby:update": the old scene is taken down before updates run.
    EXPECT_EQ(journal.Take(), (Lines { "lobby:disabled", "lobby:destroyed" }));
    EXPECT_EQ(loaded, (Lines { "Lobby", "Level" }));
    // The same address shows that the object was kept, not made again.
    EXPECT_EQ(host.world.FindObject("[MainCore]"), &core);
    EXPECT_NE(host.world.FindObject("Table"), nullptr);
    EXPECT_EQ(host.world.FindObject("LobbyPanel"), nullptr);
}

TEST_F(WorldTest, UnknownSceneWarnsAndKeepsTheCurrentOne)
{
    host.world.GetScenes().Register("Lobby", [](Engine::World& world) { world.CreateObject("LobbyPanel"); });
    host.world.LoadScene("Lobby");
    host.driver.Step();

    Engine::LogCapture log;
    EXPECT_FALSE(host.world.LoadScene("Lobbby"));
    // The refused name must not leave a load pending either, which would show only after a frame.
    host.driver.Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no scene named 'Lobbby'"), 1);
    EXPECT_EQ(host.world.GetActiveSceneName(), "Lobby");
    EXPECT_NE(host.world.FindObject("LobbyPanel"), nullptr);
}

TEST_F(WorldTest, TemplatesAreInstantiatedByName)
{
    host.world.GetTemplates().Register("SystemWindow", [this](Engine::GameObject& root) {
        root.AddComponent<Probe>(journal, "window");
        root.CreateChild("Button");
    });
    auto& canvas = host.world.CreateObject("Canvas");

    Engine::GameObject* window = host.world.Instantiate("SystemWindow", &canvas);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), "SystemWindow");
    EXPECT_EQ(window->GetParent(), &canvas);
    EXPECT_NE(window->FindChild("Button"), nullptr);
    // No frame has run, so these two hooks come from Instantiate itself; "start" is still to come.
    EXPECT_EQ(journal.Take(), (Lines { "window:created", "window:enabled" }));

    Engine::LogCapture log;
    EXPECT_EQ(host.world.Instantiate("NoSuchWindow"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no template named 'NoSuchWindow'"), 1);
}

TEST_F(WorldTest, FramePhasesRunInOrder)
{
    auto& probe = host.world.CreateObject("Component").AddComponent<Probe>(journal, "component");
    // Uses up the created, enabled, start and first update lines, so that the frame measured below
    // holds only recurring work.
    host.driver.Step();
    journal.Take();
    std::vector<Engine::Subscription> hooks;
    // Listed out of order on purpose: if hooks ran in the order they were added, the expected
    // lines would not match.
    const std::pair<Engine::FramePhase, const char*> phases[] = {
        { Engine::FramePhase::Render, "render" },
        { Engine::FramePhase::Input, "input" },
        { Engine::FramePhase::Windows, "windows" },
        { Engine::FramePhase::Tick, "tick" },
        { Engine::FramePhase::Animators, "animators" },
        { Engine::FramePhase::Tweens, "tweens" },
        { Engine::FramePhase::Presented, "presented" },
    };
    for (const auto& [phase, name] : phases)
        hooks.push_back(host.world.OnPhase(phase).Add([this, name = name] { journal.Add(name); }));
    // No frame count is negative, so a hook that never ran makes the last check fail.
    int presentedInHook = -1;
    hooks.push_back(host.world.OnPhase(Engine::FramePhase::Presented).Add([&] {
        presentedInHook = host.backend.GetPresentedFrames();
    }));
    // A wait of 0 still goes through the routine step, which comes after the Tick hooks and before
    // the tweens.
    probe.StartRoutine(Engine::Routines::After(0, [this] { journal.Add("routine"); }));
    Push(Engine::InputEventType::FocusLost);

    int presentedBefore = host.backend.GetPresentedFrames();
    host.driver.Step();
    EXPECT_EQ(journal.Take(),
        (Lines { "component:focus-lost", "input", "component:update", "tick", "routine", "tweens", "animators",
            "windows", "render", "presented" }));
    EXPECT_EQ(host.backend.GetPresentedFrames(), presentedBefore + 1);
    EXPECT_EQ(presentedInHook, presentedBefore + 1);
}

TEST_F(WorldTest, InputIsSeenInItsFrameOnly)
{
    host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerDown, { 100, 200 }));
    Push(Engine::InputEventType::Back);
    host.driver.Step();
    // The reference is kept across the next step, after which it shows the new frame's input.
    const Engine::Input& input = host.world.GetInput();
    EXPECT_TRUE(input.WasBackPressed());
    EXPECT_TRUE(input.WasPointerPressed());
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_EQ(input.GetPointerPosition(), (Engine::Vector2 { 100, 200 }));
    EXPECT_EQ(input.GetEvents().size(), 2u);

    host.driver.Step();
    // A press is an event of one frame, whereas being down is a state that lasts until a release,
    // and none is pushed here.
    EXPECT_FALSE(input.WasBackPressed());
    EXPECT_FALSE(input.WasPointerPressed());
    EXPECT_TRUE(input.IsPointerDown()) << "held until released";
    EXPECT_TRUE(input.GetEvents().empty());
}

TEST_F(WorldTest, FocusNoticesComeOncePerChange)
{
    host.world.CreateObject("Listener").AddComponent<Probe>(journal, "listener");
    host.driver.Step();
    journal.Take();
    Push(Engine::InputEventType::FocusLost);
    // The second loss in the same frame changes nothing, so the journal holds one "focus-lost"
    // line.
    Push(Engine::InputEventType::FocusLost);
    host.driver.Step();
    EXPECT_FALSE(host.world.HasFocus());
    Push(Engine::InputEventType::FocusRegained);
    host.driver.Step();
    EXPECT_TRUE(host.world.HasFocus());
    EXPECT_EQ(journal.Take(),
        (Lines { "listener:focus-lost", "listener:update", "listener:focus-regained", "listener:update" }));
}

TEST_F(WorldTest, QuitTellsComponentsAndStopsTheDriver)
{
    host.world.CreateObject("Saver").AddComponent<Probe>(journal, "saver");
    host.driver.Step();
    journal.Take();
    Push(Engine::InputEventType::Quit);
    // Ten frames are asked for but the journal shows one update: the frame that receives the quit
    // runs to its end, then the driver stops.
    host.driver.Step(10);
    EXPECT_TRUE(host.world.IsQuitRequested());
    EXPECT_EQ(journal.Take(), (Lines { "saver:quitting", "saver:update" }));
}

TEST_F(WorldTest, RunningAFrameFromInsideAFrameIsAMisuse)
{
    auto& probe = host.world.CreateObject("Nested").AddComponent<Probe>(journal, "nested");
    // The call is made during the update of a running frame. If it did start a frame, that frame
    // would update this probe again and nest without end.
    probe.onUpdate = [this](Probe&) { host.world.RunFrame(0); };
    EXPECT_MISUSE(host.driver.Step(), "called from inside a frame");
}

// Each host makes its world current for its lifetime; the innermost one wins.
TEST(WorldCurrent, FollowsTheHostsScopes)
{
    // A plain TEST is needed, since the fixture's own host would already be current here.
    EXPECT_EQ(Engine::World::Current(), nullptr);
    {
        Engine::Headless first;
        EXPECT_EQ(Engine::World::Current(), &first.world);
        {
            Engine::Headless second;
            EXPECT_EQ(Engine::World::Current(), &second.world);
        }
        // The inner host puts back the world that was current before it, so hosts have to end in
        // reverse order of creation.
        EXPECT_EQ(Engine::World::Current(), &first.world);
    }
    EXPECT_EQ(Engine::World::Current(), nullptr);
}

}
