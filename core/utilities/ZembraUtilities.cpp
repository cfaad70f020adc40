/*
 * Formats counts and answers questions about the current world's screen. The size and orientation
 * helpers go through CurrentScreen and handle its null themselves, while GetCanvasPoint works from
 * the invoker's own hierarchy and world.
 */
#include "core/utilities/ZembraUtilities.h"

#include "core/markers/CanvasIdentifier.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <cstdio>

namespace MyGame::Core {

std::string ZembraUtilities::GetGivenValue(int count, std::string_view separator)
{
    if (count < 10000)
        return std::to_string(count);
    std::string suffix;
    // Groups are cut from the right and put in front of the suffix. 10050 with "," gives the group
    // "050", then count 10, so "10,050"; without the zero padding it would read "10,50".
    while (count >= 1000) {
        char group[4];
        std::snprintf(group, sizeof group, "%03d", count % 1000);
        suffix = std::string(separator) + group + suffix;
        count /= 1000;
    }
    return std::to_string(count) + suffix;
}

const Engine::Screen* ZembraUtilities::CurrentScreen()
{
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetScreen() : nullptr;
}

Engine::Vector2 ZembraUtilities::GetGameSize()
{
    const Engine::Screen* screen = CurrentScreen();
    if (!screen)
        return {};
    return { static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight()) };
}

bool ZembraUtilities::IsPortrait()
{
    const Engine::Screen* screen = CurrentScreen();
    return screen && screen->IsPortrait();
}

bool ZembraUtilities::IsLandscape()
{
    const Engine::Screen* screen = CurrentScreen();
    return screen && screen->IsLandscape();
}

Engine::Vector2 ZembraUtilities::GetCanvasPoint(const Engine::GameObject& invoker, Engine::Vector2 position)
{
    // The nearest space wins: parent rectangle, then enclosing canvas, then the raw point.
    Engine::Vector2 local = position;
    const auto* rect = invoker.GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* parent = rect ? rect->GetParentRect() : nullptr;
    if (parent)
        local = parent->ScreenToLocal(position);
    else if (const auto* canvas = invoker.GetComponentInParent<Engine::Canvas>())
        local = canvas->ScreenToCanvas(position);
    float factor = 1;
    // The marked canvas is searched for in the whole world, so it need not be the invoker's
    // canvas. A local point (100, 50) with factor 2 becomes (200, 100).
    if (const auto* marker = invoker.GetWorld().FindComponent<CanvasIdentifier>())
        if (const auto* scaler = marker->GetGameObject().GetComponent<Engine::CanvasScaler>())
            factor = scaler->GetScaleFactor();
    return local * factor;
}

}
