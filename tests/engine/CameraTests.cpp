/*
 * Checks the mapping between world units and screen pixels, the camera's layer mask, and the
 * screen's size and safe area. The camera is built on a Screen and takes its aspect from it, so
 * each camera test that converts points sets the screen size first.
 */
#include "engine/Camera.h"

#include "engine/Log.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(Camera, ShowsTheDesignScreenOnAPhoneScreen)
{
    Engine::Screen screen;
    screen.SetSize(1080, 1920);
    Engine::Camera camera(screen);
    ExpectNear(camera.GetWorldSize(), { 5.625f, 10.0f });
    EXPECT_FLOAT_EQ(camera.GetPixelsPerUnit(), 192.0f);

    struct Case {
        Engine::Vector2 world;
        Engine::Vector2 screen;
    };
    // World y points up and screen y down: (1, 1) lies 192 pixels right of and above the centre
    // (540, 960), at (732, 768).
    const Case cases[] = {
        { { 0, 0 }, { 540, 960 } },
        { { -2.8125f, 5 }, { 0, 0 } },
        { { 2.8125f, -5 }, { 1080, 1920 } },
        { { 1, 1 }, { 732, 768 } },
    };
    for (const auto& c : cases) {
        ExpectNear(camera.WorldToScreen(c.world), c.screen);
        ExpectNear(camera.ScreenToWorld(c.screen), c.world);
    }
}

TEST(Camera, FollowsItsPositionSizeAndTheScreen)
{
    Engine::Screen screen;
    screen.SetSize(1000, 500);
    Engine::Camera camera(screen);
    camera.SetPosition({ 3, -2 });
    camera.SetOrthographicSize(2.5f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
    ExpectNear(camera.WorldToScreen(Engine::Vector2 { 3, -2 }), { 500, 250 });
    // Half the height is 2.5 and half the width 2.5 * 2 = 5, so the top left corner is (3 - 5, -2
    // + 2.5).
    ExpectNear(camera.ScreenToWorld({ 0, 0 }), { -2, 0.5f });

    Engine::LogCapture log;
    camera.SetOrthographicSize(0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "SetOrthographicSize"), 1);
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 2.5f) << "a size of 0 is refused";
}

TEST(Camera, LayerMaskSelectsLayers)
{
    Engine::Screen screen;
    Engine::Camera camera(screen);
    EXPECT_TRUE(camera.Sees(0));
    EXPECT_TRUE(camera.Sees(31));
    camera.SetLayerMask((1u << 5) | 1u);
    EXPECT_TRUE(camera.Sees(5));
    EXPECT_FALSE(camera.Sees(4));
    // Layers outside 0 to 31 have no bit in the mask and are never seen.
    EXPECT_FALSE(camera.Sees(32));
    EXPECT_FALSE(camera.Sees(-1));
}

TEST(Screen, SafeAreaLiesInsideTheInsets)
{
    Engine::Screen screen;
    int changes = 0;
    auto subscription = screen.OnChanged.Add([&] { ++changes; });
    screen.SetSize(1080, 2340);
    screen.SetSafeAreaInsets({ 120, 60, 0, 0 });
    // Equal insets raise no second change, so the count is one for the size and one for the
    // insets.
    screen.SetSafeAreaInsets({ 120, 60, 0, 0 });
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(screen.GetSafeArea(), (Engine::Rect { 0, 120, 1080, 2160 }));
    EXPECT_TRUE(screen.IsPortrait());

    screen.SetSize(0, -5);
    EXPECT_EQ(screen.GetWidth(), 1);
    EXPECT_EQ(screen.GetHeight(), 1);
    // The insets of 120 and 60 still apply to a height of 1, and the result stops at 0.
    EXPECT_EQ(screen.GetSafeArea().height, 0) << "insets larger than the screen leave no safe area";
}

}
