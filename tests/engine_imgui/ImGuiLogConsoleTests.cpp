/*
 * Runs the log console inside a headless world and judges it by its line list, its state and the
 * triangles it adds to the frame's draw list. ConsoleHost wires the console into the platform; the
 * "Console" template then makes the object that attaches it. Each call of Frame() steps the world
 * once and returns what would be drawn, so a test acts, runs one or two frames and then looks.
 */
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/backend/imgui/ImGuiLogConsole.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/debug/LogConsoleComponent.h"
#include "engine/platform/FakePlatform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TriangleMesh.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace Engine;

// A headless world whose platform carries the console, as the developer build's does.
struct ConsoleHost {
    ConsoleHost()
    {
        world.GetScreen().SetSize(1080, 1920);
        world.GetTemplates().Register("Console", [](GameObject& o) { o.AddComponent<LogConsoleComponent>(); });
    }
    Platform WithConsole()
    {
        Platform view = platform.View();
        view.logConsole = &console;
        return view;
    }

    NullBackend backend;
    FakeWallClock clock;
    FakePlatform platform;
    ImGuiLogConsole console;
    // WithConsole() reads `platform` and takes the address of `console` while the world is being
    // built, so both must be declared above it. The driver in turn needs the finished world.
    World world { backend, clock, WithConsole() };
    FrameDriver driver { world, clock };

    DrawList Frame()
    {
        driver.Step(1);
        DrawList list;
        SceneRenderer::CollectFrame(world, list);
        return list;
    }
    // Counts the triangle commands and, along the way, checks that no index points past its mesh's
    // vertices.
    static int Triangles(const DrawList& list)
    {
        int count = 0;
        for (const DrawCommand& command : list.commands)
            if (command.kind == DrawCommand::Kind::Triangles) {
                EXPECT_NE(command.mesh, nullptr);
                for (int index : command.mesh->indices)
                    EXPECT_LT(static_cast<std::size_t>(index), command.mesh->vertices.size());
                ++count;
            }
        return count;
    }
};

TEST(ImGuiLogConsole, CollectsTheLogWhileTheConsoleObjectLives)
{
    ConsoleHost host;
    EXPECT_EQ(ConsoleHost::Triangles(host.Frame()), 0) << "nothing is drawn before the core makes the console";

    GameObject* object = host.world.Instantiate("Console");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(host.console.IsAttached());
    {
        LogCapture quiet;
        std::thread other([] { Log::Warning("from another thread"); });
        // Joining before the next log call fixes the order, so the thread's line is surely the
        // first.
        other.join();
        Log::Info("from the main thread");
    }
    host.Frame(); // an interface window measures itself on its first frame, unseen
    DrawList list = host.Frame();
    EXPECT_GT(ConsoleHost::Triangles(list), 0) << "the console's button shows";
    ASSERT_EQ(host.console.GetLines().size(), 2u);
    EXPECT_EQ(host.console.GetLines()[0].text, "from another thread");
    EXPECT_EQ(host.console.GetLines()[0].level, LogLevel::Warning);

    host.world.Destroy(*object);
    // A frame is run after the destruction before the console is expected to be detached.
    host.Frame();
    EXPECT_FALSE(host.console.IsAttached());
    {
        LogCapture quiet;
        Log::Info("after the console went");
    }
    EXPECT_EQ(ConsoleHost::Triangles(host.Frame()), 0);
    // Still two: the lines collected earlier are kept, and the one logged after detaching was not
    // added.
    EXPECT_EQ(host.console.GetLines().size(), 2u);
}

// Counts the pointer presses that reach the game.
class PressCounter final : public Component {
public:
    int presses = 0;

protected:
    void Update(float) override
    {
        if (GetWorld().GetInput().WasPointerPressed())
            ++presses;
    }
};

TEST(ImGuiLogConsole, ATapOnItsButtonOpensItAndNeverReachesTheGame)
{
    ConsoleHost host;
    host.world.Instantiate("Console");
    auto& counter = host.world.CreateObject("Probe").AddComponent<PressCounter>();
    host.Frame();
    // The second frame gets the button measured and on screen before it is pressed.
    host.Frame();

    // The button sits in the top-right corner.
    Vector2 button { 1080 - 40, 30 };
    host.backend.Push(InputEvent::Pointer(InputEventType::PointerDown, button));
    host.backend.Push(InputEvent::Pointer(InputEventType::PointerUp, button));
    host.Frame();
    // ImGui may spread a press and a release that arrive together over two frames, so the click
    // can need this second one to finish.
    host.Frame();
    EXPECT_TRUE(host.console.IsOpen());
    // The counter looks at every frame, so 0 means that the press was withheld in both.
    EXPECT_EQ(counter.presses, 0);

    // Elsewhere the game has the pointer.
    Vector2 table { 540, 400 };
    host.backend.Push(InputEvent::Pointer(InputEventType::PointerDown, table));
    host.backend.Push(InputEvent::Pointer(InputEventType::PointerUp, table));
    host.Frame();
    EXPECT_EQ(counter.presses, 1);
}

TEST(ImGuiLogConsole, LabelsShowForTheFrameTheyWereAskedIn)
{
    ConsoleHost host;
    // No console object is made here: a label is drawn without one, and has to be asked for again
    // in each frame that should show it.
    host.console.Label({ 189, 0, 162, 81 }, "60.00", 48, Color { 1, 0, 0, 1 });
    EXPECT_GT(ConsoleHost::Triangles(host.Frame()), 0);
    EXPECT_EQ(ConsoleHost::Triangles(host.Frame()), 0);
}

}
