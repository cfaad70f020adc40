/*
 * Corrects positions laid out for one screen shape, in two independent passes run once from Start.
 * The first scales local heights of interface elements, the second pushes scene objects outwards
 * in world space; skipping the first does not skip the second.
 */
#include "windows/PositionAdapter.h"

#include "core/registry/GameCore.h"
#include "core/utilities/SaveArea.h"
#include "core/utilities/ZembraUtilities.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"

namespace Zembra::Main::Windows {

void PositionAdapter::Start()
{
    Engine::World& world = GetWorld();
    const Engine::Screen& screen = world.GetScreen();
    const float w = static_cast<float>(screen.GetWidth());
    const float h = static_cast<float>(screen.GetHeight());
    if (canvasScaler && w > 0 && h > 0) {
        Engine::Vector2 reference = canvasScaler->GetReferenceResolution();
        // Without a reference size there is no design shape to compare with: nothing moves.
        if (reference.x > 0 && reference.y > 0) {
            float top = 0;
            if (MyGame::Core::GameCore* core = MyGame::Core::GameCore::Instance())
                if (const MyGame::Core::SaveArea* area = core->SaveArea())
                    top = area->Top();
            // With a 1080 x 1920 reference, a 1080 x 2400 screen gives r = 1.25, so y = 400
            // becomes 500.
            const float r = (h / w) / (reference.y / reference.x);
            // The larger height over the smaller, so never below 1; here 2400 / 1920 = 1.25.
            const float k = h > reference.y ? h / reference.y : reference.y / h;
            for (Engine::Transform* element : elements) {
                if (!element)
                    continue;
                Engine::Vector3 position = element->GetLocalPosition();
                float y = r * position.y;
                // Only elements above the middle make room for the unsafe top: a top of 50 takes
                // off 50 / 1.25 = 40, leaving 460.
                if (y > 0)
                    y -= top / k;
                element->SetLocalPosition({ position.x, y, position.z });
            }
        }
    }
    const Engine::Camera& camera = world.GetMainCamera();
    const float designWidth = MyGame::Core::ZembraUtilities::FullDefaultSizeScreen.x;
    const float visibleWidth = h > 0 ? 2 * camera.GetOrthographicSize() * camera.GetAspect() : 0.0f;
    if (visibleWidth <= designWidth)
        return;
    const float shift = (visibleWidth - designWidth) * 0.5f;
    for (Engine::Transform* object : elementsX) {
        if (!object)
            continue;
        Engine::Vector3 position = object->GetPosition();
        // A design width of 5.6 and a visible width of 7.6 give a shift of 1: x = -2 moves to -3,
        // and x = 0 goes right to 1.
        position.x += position.x < 0 ? -shift : shift;
        object->SetPosition(position);
    }
}

}
