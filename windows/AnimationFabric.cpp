/*
 * Turns an animation type into a new object owned by the caller, with AnimationEmpty as the
 * fallback.
 */
#include "windows/AnimationFabric.h"

#include "windows/AnimationScaleXY.h"

namespace Zembra::Main::Windows {

std::unique_ptr<IWindowAnimation> AnimationFabric::GetAnimation(WindowAnimationType type, Engine::World& world)
{
    if (type == WindowAnimationType::ScaleXY)
        return std::make_unique<AnimationScaleXY>(world);
    return std::make_unique<AnimationEmpty>(world);
}

}
