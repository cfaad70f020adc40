#include "core/markers/CanvasIdentifier.h"
#include "core/utilities/ZembraUtilities.h"
#include "engine/backend/null/Headless.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

namespace {

using MyGame::Core::ZembraUtilities;

TEST(ZembraUtilities, GetCanvasPointIsInTheParentsSpaceTimesTheMainScalersFactor)
{
    Engine::Headless host;
    host.world.GetScreen().SetSize(540, 960);
    auto& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas", 0, 0);
    auto& panel = Engine::Widgets::CreateElement(canvas, "Panel", { 400, 400 });
    panel.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 100, 0 });
    auto& marker = Engine::Widgets::CreateElement(panel, "Marker", { 10, 10 });

    // The panel's pivot sits 50 pixels right of the screen's centre (scale factor 0.5):
    // 50 pixels further right and 25 up is (100, 50) canvas units from it.
    Engine::Vector2 point = ZembraUtilities::GetCanvasPoint(marker, { 270 + 50 + 50, 480 - 25 });
    EXPECT_NEAR(point.x, 100, 1e-3f);
    EXPECT_NEAR(point.y, 50, 1e-3f);

    canvas.AddComponent<MyGame::Core::CanvasIdentifier>();
    point = ZembraUtilities::GetCanvasPoint(marker, { 270 + 50 + 50, 480 - 25 });
    EXPECT_NEAR(point.x, 50, 1e-3f);
    EXPECT_NEAR(point.y, 25, 1e-3f);

    // Straight on the canvas: the canvas's own space, from the screen's centre.
    point = ZembraUtilities::GetCanvasPoint(panel, { 270, 480 - 10 });
    EXPECT_NEAR(point.x, 0, 1e-3f);
    EXPECT_NEAR(point.y, 10, 1e-3f);
}

}
