/*
 * Checks where UI rectangles land on screen by building a canvas in a headless host, placing
 * elements on it and comparing their screen rectangles with figures worked out by hand. Screen
 * rectangles count y downwards from the top-left corner, while anchors, pivots and anchored
 * positions count y upwards, so the expected y values are flipped. Sizes and offsets are given in
 * canvas units and reach the screen multiplied by the canvas scale factor. The tests also change
 * the screen, the transform or the safe area afterwards and read the same rectangle again, so a
 * stale layout would show.
 */
#include "engine/backend/null/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

namespace {

using Engine::CanvasScaler;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

// The trace puts the name of the placement into each failure message. The tolerance of a twentieth
// of a pixel absorbs float rounding from scales such as 1.1547 but still catches a wrong offset.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.width, expected.width, 0.05f);
    EXPECT_NEAR(actual.height, expected.height, 0.05f);
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    // Screen pixels per canvas unit, worked out by hand so that the test doesn't repeat the
    // scaler's own formula.
    float expectedScale;
};

constexpr auto Match = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
constexpr auto WithScreen = CanvasScaler::ScaleMode::ScaleWithScreenSize;

// The reference size is 1080 x 1920. On a 1080 x 2340 screen the width ratio is 1 and the height
// ratio 2340 / 1920 = 1.21875; Expand takes the smaller, Shrink the larger. Halfway on the tablet
// is the geometric mean, sqrt(1.3333 * 1) = 1.1547, not the plain average 1.1667.
constexpr ScreenCase Screens[] = {
    { "reference phone", 1080, 1920, WithScreen, Match, 0, 1 },
    { "half-size phone", 540, 960, WithScreen, Match, 0, 0.5f },
    { "tall phone, match width", 1080, 2340, WithScreen, Match, 0, 1 },
    { "tall phone, match height", 1080, 2340, WithScreen, Match, 1, 1.21875f },
    { "tall phone, expand", 1080, 2340, WithScreen, CanvasScaler::ScreenMatchMode::Expand, 0, 1 },
    { "tall phone, shrink", 1080, 2340, WithScreen, CanvasScaler::ScreenMatchMode::Shrink, 0, 1.21875f },
    { "tablet, halfway", 1440, 1920, WithScreen, Match, 0.5f, 1.1547005f },
    { "constant pixel size 2", 1080, 1920, CanvasScaler::ScaleMode::ConstantPixelSize, Match, 0, 2 },
};

// Anchors x parent sizes x scaler modes: four typical placements on every screen.
TEST(RectTransform, LaysOutAnchoredElementsOnEveryScreenAndScaler)
{
    for (const ScreenCase& screen : Screens) {
        SCOPED_TRACE(screen.name);
        // A new host for each case keeps canvases and screen sizes from carrying over into the
        // next one.
        Engine::Headless host;
        host.world.GetScreen().SetSize(screen.width, screen.height);
        auto& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas");
        auto* scaler = canvas.GetComponent<CanvasScaler>();
        scaler->SetScaleMode(screen.mode);
        scaler->SetScreenMatchMode(screen.match);
        scaler->SetMatchWidthOrHeight(screen.matchWidthOrHeight);
        // Set for all cases, but it may affect the result just in the constant pixel size case;
        // the others expect a scale that ignores it.
        scaler->SetConstantScaleFactor(2);
        float k = screen.expectedScale;
        EXPECT_NEAR(canvas.GetComponent<Engine::Canvas>()->GetScaleFactor(), k, 1e-4f);
        float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);

        auto& centred = *Engine::Widgets::CreateElement(canvas, "Centred", { 200, 100 }).GetComponent<RectTransform>();
        ExpectRect(centred.GetScreenRect(), { (w - 200 * k) / 2, (h - 100 * k) / 2, 200 * k, 100 * k },
            "pinned at the centre");

        auto& corner = *Engine::Widgets::CreateElement(canvas, "Corner").GetComponent<RectTransform>();
        // The offset runs from the anchored corner to the element's same corner: 20 to the right
        // and, as y points up, 30 down.
        corner.Place({ 0, 1 }, { 20, -30 }, { 200, 100 });
        ExpectRect(corner.GetScreenRect(), { 20 * k, 30 * k, 200 * k, 100 * k }, "pinned top-left");

        auto& stretched = *Engine::Widgets::CreateElement(canvas, "Stretched").GetComponent<RectTransform>();
        // The insets come in the order left, bottom, right, top: the rectangle starts at x 10 and
        // y 40 and loses 10 + 30 in width and 20 + 40 in height.
        stretched.Stretch(10, 20, 30, 40);
        ExpectRect(stretched.GetScreenRect(), { 10 * k, 40 * k, w - 40 * k, h - 60 * k }, "stretched with insets");

        auto& bottom = *Engine::Widgets::CreateElement(canvas, "Bottom").GetComponent<RectTransform>();
        bottom.SetPivot({ 0.5f, 0 });
        bottom.SetAnchors({ 0, 0 }, { 1, 0 });
        // Where the anchors are apart, the size delta is added to the parent's size: the width is
        // the parent's less 100. The anchors meet vertically, so there 150 is the height itself.
        // The bottom edge sits 50 up, which puts the top edge at h - 200k.
        bottom.SetSizeDelta({ -100, 150 });
        bottom.SetAnchoredPosition({ 0, 50 });
        ExpectRect(
            bottom.GetScreenRect(), { 50 * k, h - 200 * k, w - 100 * k, 150 * k }, "bottom bar stretched across");

        auto& child = *Engine::Widgets::CreateElement(bottom.GetGameObject(), "Inner").GetComponent<RectTransform>();
        // The bar's right edge is at w - 50k and its top at h - 200k. Ten units in from both, a
        // 40-unit square starts at x = w - 100k and y = h - 190k.
        child.Place({ 1, 1 }, { -10, -10 }, { 40, 40 });
        ExpectRect(child.GetScreenRect(), { w - 100 * k, h - 190 * k, 40 * k, 40 * k },
            "nested in the bar's top-right corner");
    }
}

TEST(RectTransform, KeepsItsAnchoredPositionWhenTheScreenChanges)
{
    Engine::Headless host;
    auto& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas", 0, 0);
    auto& corner = *Engine::Widgets::CreateElement(canvas, "Corner").GetComponent<RectTransform>();
    corner.Place({ 1, 0 }, { -20, 30 }, { 100, 100 });
    ExpectRect(corner.GetScreenRect(), { 960, 1790, 100, 100 }, "reference screen");

    // The width stays 1080, so the scale stays 1 and just the bottom edge moves: 2340 - 30 - 100 =
    // 2210.
    host.world.GetScreen().SetSize(1080, 2340);
    ExpectRect(corner.GetScreenRect(), { 960, 2210, 100, 100 }, "taller screen");
    EXPECT_EQ(corner.GetAnchoredPosition(), (Vector2 { -20, 30 }));
}

TEST(RectTransform, FollowsTransformMovesScaleAndRotation)
{
    Engine::Headless host;
    auto& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas", 0, 0);
    auto& element = Engine::Widgets::CreateElement(canvas, "Element", { 100, 50 });
    auto& rect = *element.GetComponent<RectTransform>();

    // A tween moves the Transform; the anchored position follows.
    Engine::Vector3 local = element.GetTransform().GetLocalPosition();
    element.GetTransform().SetLocalPosition({ local.x + 40, local.y - 10, 0 });
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2 { 40, -10 }));

    // A zero local position brings the pivot back to the screen centre (540, 960), so the doubled
    // 100 x 50 element starts at 540 - 100 and 960 - 50.
    element.GetTransform().SetLocalPosition({});
    element.GetTransform().SetLocalScale({ 2, 2, 1 });
    ExpectRect(rect.GetScreenRect(), { 440, 910, 200, 100 }, "scaled about the pivot");

    element.GetTransform().SetLocalScale({ 1, 1, 1 });
    element.GetTransform().SetLocalRotation(90);
    ExpectRect(rect.GetScreenRect(), { 515, 910, 50, 100 }, "turned a quarter");
    // This point lies inside the turned rectangle but above the unturned one, which began at y
    // 935. The next is the reverse: within the old 490 to 590 span, left of the new edge at 515.
    // Ignoring the rotation fails both checks.
    EXPECT_TRUE(rect.ContainsScreenPoint({ 540, 915 }));
    EXPECT_FALSE(rect.ContainsScreenPoint({ 500, 960 }));
}

TEST(SafeArea, FitsItsRectangleInsideTheInsets)
{
    Engine::Headless host;
    host.world.GetScreen().SetSafeAreaInsets({ 120, 60, 0, 0 });
    auto& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas", 0, 0);
    auto& safe = Engine::Widgets::CreateElement(canvas, "Safe");
    safe.AddComponent<Engine::SafeArea>();
    // A frame runs between changing the insets and reading the rectangle, giving the component its
    // turn to apply them. The height is 1920 - 120 - 60 = 1740.
    host.driver.Step(1);
    ExpectRect(safe.GetComponent<RectTransform>()->GetScreenRect(), { 0, 120, 1080, 1740 }, "inside the insets");

    host.world.GetScreen().SetSafeAreaInsets({});
    host.driver.Step(1);
    ExpectRect(safe.GetComponent<RectTransform>()->GetScreenRect(), { 0, 0, 1080, 1920 }, "insets gone");
}

}
