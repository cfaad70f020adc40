/*
 * Drives the demo table scene twice. The first test builds a world by hand on the offscreen SDL
 * renderer, captures a frame and compares the pixel at the active card's centre with bare felt.
 * The second runs headless, taps the turn button and follows one card until it has taken over the
 * active card's name and place. Both register the scene before loading it and step some frames
 * before looking for its objects.
 */
#include "core/random/GameRandom.h"
#include "devtools/DemoTable.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/WeakRef.h"
#include "engine/World.h"
#include "engine/backend/null/Headless.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/FakePlatform.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using MyGame::DevTools::DemoTable;

// Sums the absolute differences of the three channels, from 0 to 765, and ignores the top byte.
// Pixel 0x307d50 against 0x2e, 0x7d, 0x4f gives 2 + 0 + 1 = 3.
int Distance(std::uint32_t pixel, int r, int g, int b)
{
    // Each channel becomes an int before the subtraction, because an unsigned difference below
    // zero would wrap to a huge number.
    return std::abs(static_cast<int>((pixel >> 16) & 0xff) - r) + std::abs(static_cast<int>((pixel >> 8) & 0xff) - g)
        + std::abs(static_cast<int>(pixel & 0xff) - b);
}

TEST(DemoTable, ScreenshotShowsTheActiveCardOnTheTable)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    auto backend = Engine::SdlBackend::Create({ 540, 960, "Turnup", false });
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->GetRendererName(), "software");
    Engine::FakeWallClock clock;
    Engine::FakePlatform platform;
    Engine::World world(*backend, clock, platform.View());
    Engine::World::Scope current(world);
    Engine::FrameDriver driver(world, clock);
    DemoTable::Register(world);
    world.LoadScene(DemoTable::SceneName);
    driver.Step(5);

    auto frame = backend->CaptureFrame(world);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 540);
    EXPECT_EQ(frame->height, 960);
    std::set<std::uint32_t> colours(frame->argb.begin(), frame->argb.end());
    EXPECT_GT(colours.size(), 500u) << "the frame is nearly blank";
    EXPECT_TRUE(Engine::SavePng(*frame, std::string(TURNUP_BINARY_DIR) + "/demo-table.png"));

    Engine::GameObject* active = world.FindObject(DemoTable::ActiveCardName);
    ASSERT_NE(active, nullptr);
    // The frame has the size the backend was created with, so the screen position serves directly
    // as a pixel index once truncated to integers.
    Engine::Vector2 centre = world.GetMainCamera().WorldToScreen(active->GetTransform().GetPosition());
    std::uint32_t pixel = frame->At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // Between the heads-up bar and the grid's top row lies bare felt on every layout.
    std::uint32_t felt = frame->At(270, 140);
    auto channels = [](std::uint32_t p) {
        return std::array<int, 3> { static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff) };
    };
    auto [fr, fg, fb] = channels(felt);
    // The felt is #2E7D4F with a fine grain; the card's face and its suit are far from it.
    EXPECT_LT(Distance(felt, 0x2e, 0x7d, 0x4f), 60) << std::hex << felt;
    // Measured against the felt sampled from this same frame, grain included, not against the
    // nominal colour.
    EXPECT_GT(Distance(pixel, fr, fg, fb), 80) << std::hex << pixel << " at " << centre.x << ", " << centre.y;
}

TEST(DemoTable, TheButtonTurnsTheNextCardOntoTheActiveCard)
{
    Engine::Headless host;
    // Seeded before the scene loads, so what it draws from this generator repeats on each run.
    MyGame::Core::GameRandom().Seed(7);
    host.world.GetScreen().SetSize(1080, 1920);
    Engine::SceneDriver scene(host.world, host.driver, host.backend);
    DemoTable::Register(host.world);
    host.world.LoadScene(DemoTable::SceneName);
    scene.WaitFrames(2);

    Engine::GameObject* first = scene.Find(DemoTable::ActiveCardName);
    ASSERT_NE(first, nullptr);
    Engine::Vector3 place = first->GetTransform().GetPosition();
    // The landing destroys the first card, so its position is copied beforehand and its end is
    // checked through a weak reference, not the raw pointer.
    auto firstRef = Engine::RefTo(*first);
    auto* counter = scene.Find("CardsLeft")->GetComponent<Engine::Text>();
    std::string before = counter->GetText();
    // Fetched by its own name before the tap; the wait below then compares pointers to show that
    // this very object became the active card.
    Engine::GameObject* next = scene.Find("Card00");
    ASSERT_NE(next, nullptr);

    ASSERT_TRUE(scene.Tap(DemoTable::TurnButtonName));
    // Flipping and flying take well under a second and a half.
    ASSERT_TRUE(scene.WaitUntil([&] { return scene.Find(DemoTable::ActiveCardName) == next; }, 1.5));
    EXPECT_NE(counter->GetText(), before);
    Engine::Vector3 landed = next->GetTransform().GetPosition();
    EXPECT_NEAR(landed.x, place.x, 1e-4f);
    EXPECT_NEAR(landed.y, place.y, 1e-4f);
    EXPECT_TRUE(next->FindChild("Body/Face")->IsActiveSelf());
    EXPECT_FALSE(next->FindChild("Body/Shirt")->IsActiveSelf());
    EXPECT_EQ(firstRef.Get(), nullptr) << "the card it landed on is gone";
}

}
