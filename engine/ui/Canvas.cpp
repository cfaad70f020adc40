/*
 * Relates canvas units to screen pixels through one scale factor, and lists a world's canvases in
 * drawing order. Size and mapping are computed from the current screen on each call, so nothing
 * needs refreshing after a resize.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void Canvas::Created()
{
    // Widgets need someone to hand them the pointer; the first canvas of a world brings it.
    EventSystem::Ensure(GetWorld());
}

float Canvas::GetScaleFactor() const
{
    const auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->GetScaleFactor() : 1.0f;
}

Vector2 Canvas::GetSize() const
{
    const Screen& screen = GetWorld().GetScreen();
    float factor = GetScaleFactor();
    // With a factor of 0.5, a 540 x 960 screen is 1080 x 1920 canvas units.
    return { static_cast<float>(screen.GetWidth()) / factor, static_cast<float>(screen.GetHeight()) / factor };
}

Affine2D Canvas::GetCanvasToScreen() const
{
    const Screen& screen = GetWorld().GetScreen();
    float factor = GetScaleFactor();
    // The negative factor flips y, which grows upwards on the canvas and downwards in screen
    // pixels. At factor 0.5 on a 540 x 960 screen, canvas (100, 200) lands on pixel (50 + 270,
    // -100 + 480) = (320, 380).
    return { factor, 0, 0, -factor, static_cast<float>(screen.GetWidth()) / 2,
        static_cast<float>(screen.GetHeight()) / 2 };
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const
{
    return GetCanvasToScreen().Inverse().Apply(screen);
}

std::vector<Canvas*> Canvas::Ordered(const World& world, RenderMode mode)
{
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world.FindComponents<Canvas>())
        if (canvas->IsActiveAndEnabled() && canvas->_renderMode == mode)
            canvases.push_back(canvas);
    // A stable sort keeps canvases of equal order as FindComponents listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
        [](const Canvas* x, const Canvas* y) { return x->_sortingOrder < y->_sortingOrder; });
    return canvases;
}

}
