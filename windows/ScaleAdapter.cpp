/*
 * Works out once, in Start, how far the camera's visible width is from the design width, and
 * scales the listed elements by that factor. SetScale uses the stored factor and ratios, so before
 * Start it changes nothing in size.
 */
#include "windows/ScaleAdapter.h"

#include "core/utilities/ZembraUtilities.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Zembra::Main::Windows {

void ScaleAdapter::Start()
{
    Engine::World& world = GetWorld();
    const Engine::Camera& camera = world.GetMainCamera();
    const float designWidth = MyGame::Core::ZembraUtilities::FullDefaultSizeScreen.x;
    const Engine::Screen& screen = world.GetScreen();
    // A camera or screen without a size leaves every element as it is.
    const float visibleWidth = screen.GetHeight() > 0 ? 2 * camera.GetOrthographicSize() * camera.GetAspect() : 0.0f;
    _factor = 1;
    // The smaller width over the larger, so the factor never exceeds 1: against a design width of
    // 5.6, visible widths of 4.48 and 7 both give 0.8.
    if (visibleWidth > 0)
        _factor = designWidth > visibleWidth ? visibleWidth / designWidth : designWidth / visibleWidth;
    _ratioDefaultCanvasScaler = MyGame::Core::ZembraUtilities::FullDefaultSizeScreen.x
        / MyGame::Core::ZembraUtilities::FullDefaultSizeScreen.y;
    // Without a height the ratios are equal, so neither Stretching nor Compression applies.
    _ratioScreen = screen.GetHeight() > 0
        ? static_cast<float>(screen.GetWidth()) / static_cast<float>(screen.GetHeight())
        : _ratioDefaultCanvasScaler;
    for (const Element& element : elements)
        SetScale(element.Transform, element.Type);
}

void ScaleAdapter::SetScale(Engine::Transform* element, StretchType type) const
{
    if (!element)
        return;
    bool applies = type == StretchType::All
        || (type == StretchType::Stretching && _ratioDefaultCanvasScaler > _ratioScreen)
        || (type == StretchType::Compression && _ratioDefaultCanvasScaler < _ratioScreen);
    if (!applies)
        return;
    // Multiplies the current scale, so a second call on the same element shrinks it again.
    Engine::Vector3 scale = element->GetLocalScale();
    element->SetLocalScale({ scale.x * _factor, scale.y * _factor, scale.z });
}

}
