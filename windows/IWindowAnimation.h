#pragma once
#include "windows/WindowTypes.h"

#include <functional>

namespace Engine {
class GameObject;
}

namespace Zembra::Main::Windows {

// How a window's animated part shows and closes. The completion runs once the animation
// has ended (at once for an animation without motion).
class IWindowAnimation {
public:
    virtual ~IWindowAnimation() = default;

    // Takes the part to animate and its shown scale from its current one.
    virtual void Initialize(Engine::GameObject& target, WindowResolutionAdaptationType type) = 0;
    virtual void Show(std::function<void()> onShow) = 0;
    virtual void Hide(std::function<void()> onHide) = 0;
};

}
