#pragma once
#include "windows/IWindowAnimation.h"
#include "windows/WindowTypes.h"

#include <memory>

namespace Engine {
class World;
}

namespace Zembra::Main::Windows {

class AnimationFabric {
public:
    // ScaleXY gives the scale animation; any other value the one without motion.
    static std::unique_ptr<IWindowAnimation> GetAnimation(WindowAnimationType type, Engine::World& world);
};

}
