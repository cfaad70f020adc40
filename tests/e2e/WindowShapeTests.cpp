// The game in a desktop window of any size: it runs from the start-up scene into the level
// scene a new player lands in, drawn by the SDL backend in windows a player may choose,
// and every card at rest lies inside the game area, clear of the top bar and the bottom
// panel. The test knows the scene by these object names only, so a new level scene keeps
// it working by keeping them.
#include "app/GameScenes.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/StaticVariables.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/FakePlatform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* TopBarName = "TopBar";
constexpr const char* BottomPanelName = "ControlPanel";
constexpr const char* ActiveCardName = "ActiveCard";
// The other cards' names start with this.
constexpr const char* CardPrefix = "Card";

struct Box {
    float left, top, right, bottom;

    bool Inside(const Box& outer, float slack) const
    {
        return left >= outer.left - slack && top >= outer.top - slack && right <= outer.right + slack
            && bottom <= outer.bottom + slack;
    }
    bool Overlaps(const Box& other, float slack) const
    {
        return left < other.right - slack && other.left < right - slack && top < other.bottom - slack
            && other.top < bottom - slack;
    }
};

std::string Describe(const Box& box)
{
    return Engine::Str("(", box.left, ", ", box.top, ") - (", box.right, ", ", box.bottom, ")");
}

Box OnScreen(const Engine::Rect& rect)
{
    return { rect.x, rect.y, rect.x + rect.width, rect.y + rect.height };
}

// The screen box around every sprite a card shows (its back or its face, its shadow).
std::optional<Box> CardBox(Engine::World& world, Engine::GameObject& card)
{
    std::optional<Box> box;
    const Engine::Camera& camera = world.GetMainCamera();
    std::vector<Engine::GameObject*> pending { &card };
    while (!pending.empty()) {
        Engine::GameObject* object = pending.back();
        pending.pop_back();
        if (!object->IsActiveInHierarchy())
            continue;
        for (Engine::GameObject* child : object->GetChildren())
            pending.push_back(child);
        const auto* sprite = object->GetComponent<Engine::SpriteRenderer>();
        if (!sprite || !sprite->IsActiveAndEnabled() || sprite->GetAlpha() <= 0)
            continue;
        Engine::Vector2 half = sprite->GetSize() * 0.5f;
        for (float x : { -half.x, half.x })
            for (float y : { -half.y, half.y }) {
                Engine::Vector2 point = camera.WorldToScreen(object->GetTransform().TransformPoint({ x, y, 0 }));
                if (!box)
                    box = Box { point.x, point.y, point.x, point.y };
                box->left = std::min(box->left, point.x);
                box->right = std::max(box->right, point.x);
                box->top = std::min(box->top, point.y);
                box->bottom = std::max(box->bottom, point.y);
            }
    }
    return box;
}

bool IsCard(const std::string& name)
{
    const std::size_t prefix = std::string(CardPrefix).size();
    return name == ActiveCardName
        || (name.rfind(CardPrefix, 0) == 0 && name.size() > prefix
            && std::isdigit(static_cast<unsigned char>(name[prefix])));
}

std::vector<Engine::GameObject*> Cards(Engine::World& world)
{
    std::vector<Engine::GameObject*> cards;
    std::vector<Engine::GameObject*> pending(world.GetRootObjects().begin(), world.GetRootObjects().end());
    while (!pending.empty()) {
        Engine::GameObject* object = pending.back();
        pending.pop_back();
        if (IsCard(object->GetName()) && object->IsActiveInHierarchy()) {
            cards.push_back(object);
            continue;
        }
        for (Engine::GameObject* child : object->GetChildren())
            pending.push_back(child);
    }
    return cards;
}

// Runs the game as a new player starts it, until the level scene's deal has come to rest.
struct RunningGame {
    std::unique_ptr<Engine::SdlBackend> backend;
    Engine::FakeWallClock clock;
    Engine::FakePlatform platform;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::World::Scope> current;
    std::unique_ptr<Engine::FrameDriver> driver;

    RunningGame(int width, int height)
    {
        Engine::SdlBackend::UseOffscreenDrivers();
        // No minimum, so that the window is exactly the size asked for.
        backend = Engine::SdlBackend::Create({ width, height, "Turnup", false, 0, 0 });
        if (!backend)
            return;
        world = std::make_unique<Engine::World>(*backend, clock, platform.View());
        current = std::make_unique<Engine::World::Scope>(*world);
        driver = std::make_unique<Engine::FrameDriver>(*world, clock);
        MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>());
        MyGame::App::InstallGame(*world);
        world->LoadScene(MyGame::Core::StaticVariables::Loader);
        // A new player lands in the level scene, or in the lobby whose play button opens it.
        driver->StepUntil(
            [&] {
                const std::string& scene = world->GetActiveSceneName();
                return scene == MyGame::Core::StaticVariables::Level || scene == MyGame::Core::StaticVariables::Lobby;
            },
            1200);
        if (world->GetActiveSceneName() != MyGame::Core::StaticVariables::Level)
            world->LoadScene(MyGame::Core::StaticVariables::Level);
        driver->RunFor(4.0);
    }
};

void ExpectCardsInTheGameArea(RunningGame& game)
{
    Engine::World& world = *game.world;
    const Engine::Screen& screen = world.GetScreen();
    const Box area { 0, 0, static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()) };
    Engine::GameObject* bar = world.FindObject(TopBarName);
    Engine::GameObject* panel = world.FindObject(BottomPanelName);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(panel, nullptr);
    const Box barBox = OnScreen(bar->GetComponent<Engine::RectTransform>()->GetScreenRect());
    const Box panelBox = OnScreen(panel->GetComponent<Engine::RectTransform>()->GetScreenRect());
    EXPECT_TRUE(barBox.Inside(area, 1)) << Describe(barBox);
    EXPECT_TRUE(panelBox.Inside(area, 1)) << Describe(panelBox);
    auto cards = Cards(world);
    ASSERT_GE(cards.size(), 2u);
    for (Engine::GameObject* card : cards) {
        auto box = CardBox(world, *card);
        ASSERT_TRUE(box) << card->GetName();
        EXPECT_TRUE(box->Inside(area, 1)) << card->GetName() << " " << Describe(*box);
        EXPECT_FALSE(box->Overlaps(barBox, 1)) << card->GetName() << " " << Describe(*box) << " under the top bar";
        EXPECT_FALSE(box->Overlaps(panelBox, 1))
            << card->GetName() << " " << Describe(*box) << " under the bottom panel";
    }
}

struct WindowCase {
    int width, height;
    // The game area the window gives: a portrait shape between 9:16 and 9:21, centred.
    Engine::Rect area;
};

const WindowCase Windows[] = {
    // Landscape: the shortest portrait shape, full height, with borders left and right.
    { 1000, 600, { 331, 0, 338, 600 } },
    { 400, 900, { 0, 0, 400, 900 } },
    { 1080, 2520, { 0, 0, 1080, 2520 } },
};

TEST(WindowShape, CardsAtRestLieInTheGameAreaClearOfThePanels)
{
    for (const WindowCase& window : Windows) {
        SCOPED_TRACE(Engine::Str(window.width, " x ", window.height));
        RunningGame game(window.width, window.height);
        ASSERT_TRUE(game.world);
        ASSERT_EQ(game.world->GetActiveSceneName(), MyGame::Core::StaticVariables::Level);
        EXPECT_EQ(game.backend->GetGameArea(), window.area);
        EXPECT_EQ(game.world->GetScreen().GetWidth(), static_cast<int>(window.area.width));
        ExpectCardsInTheGameArea(game);
        auto frame = game.backend->CaptureFrame(*game.world);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(Engine::SavePng(
            *frame, Engine::Str(TURNUP_BINARY_DIR, "/window-", window.width, "x", window.height, ".png")));
    }
}

// A resize after the scene was laid out scales the game uniformly in the shape it was laid
// out for; the next scene takes the new window's shape.
TEST(WindowShape, AResizeKeepsTheShapeUntilTheNextSceneLoads)
{
    RunningGame game(400, 900);
    ASSERT_TRUE(game.world);
    game.backend->ResizeWindow(1000, 600);
    game.driver->Step(2);
    // 400 : 900 at the window's full height.
    EXPECT_EQ(game.backend->GetGameArea(), (Engine::Rect { 366, 0, 267, 600 }));
    ExpectCardsInTheGameArea(game);

    game.world->LoadScene(MyGame::Core::StaticVariables::Level);
    game.driver->RunFor(4.0);
    EXPECT_EQ(game.backend->GetGameArea(), (Engine::Rect { 331, 0, 338, 600 }));
    ExpectCardsInTheGameArea(game);
}

TEST(WindowShape, TheWindowKeepsItsMinimumSize)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    auto backend = Engine::SdlBackend::Create();
    ASSERT_TRUE(backend);
    backend->ResizeWindow(200, 300);
    Engine::FakeWallClock clock;
    Engine::FakePlatform platform;
    Engine::World world(*backend, clock, platform.View());
    Engine::World::Scope current(world);
    world.RunFrame(0);
    EXPECT_EQ(backend->GetGameArea(), (Engine::Rect { 0, 0, 360, 640 }));
    EXPECT_TRUE(backend->SetWindowIcon(Engine::Resources::PathOf("art/logo/app_icon.png")));
}

}
