/*
 * Gives a window part its shown scale and reports completion without any motion. Initialize has to
 * come first: it takes the part's current scale, reduces it for Stretch and stores it, and Show
 * writes the stored scale back. The callbacks run inside the Show and Hide calls themselves, so a
 * caller must have its state ready before calling.
 */
#include "windows/AnimationEmpty.h"

#include "core/markers/CanvasIdentifier.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"

namespace Zembra::Main::Windows {

AnimationEmpty::AnimationEmpty(Engine::World& world)
    : _world(world)
{
    if (auto* identifier = world.FindComponent<MyGame::Core::CanvasIdentifier>())
        if (auto* scaler = identifier->GetGameObject().GetComponent<Engine::CanvasScaler>())
            _canvasScaler = Engine::RefTo(*scaler);
}

void AnimationEmpty::Initialize(Engine::GameObject& target, WindowResolutionAdaptationType type)
{
    _target = Engine::RefTo(target);
    _resolutionAdaptationType = type;
    // The current scale is the base, so a second Initialize after Show would shrink an already
    // reduced scale again.
    _startLocalScale = target.GetTransform().GetLocalScale();
    ApplyResolutionAdaptation();
}

float AnimationEmpty::StretchFactor(Engine::Vector2 screen, std::optional<Engine::Vector2> reference)
{
    constexpr float SixteenByNine = 16.0f / 9.0f;
    if (screen.x <= 0 || screen.y <= 0 || (reference && (reference->x <= 0 || reference->y <= 0)))
        return 1;
    bool portrait = screen.y > screen.x;
    float r = SixteenByNine;
    if (reference)
        r = portrait ? reference->y / reference->x : reference->x / reference->y;
    float s = portrait ? screen.y / screen.x : screen.x / screen.y;
    // A 1080x2340 screen against a 1080x1920 reference has r 1.78 and s 2.17, which gives 0.82; a
    // 1536x2048 screen has s 1.33 and keeps 1.
    return r < s ? r / s : 1;
}

void AnimationEmpty::ApplyResolutionAdaptation()
{
    if (_resolutionAdaptationType != WindowResolutionAdaptationType::Stretch)
        return;
    const Engine::Screen& screen = _world.GetScreen();
    std::optional<Engine::Vector2> reference;
    if (auto* scaler = _canvasScaler.Get())
        reference = scaler->GetReferenceResolution();
    float factor
        = StretchFactor({ static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()) }, reference);
    _startLocalScale = _startLocalScale * factor;
}

void AnimationEmpty::Show(std::function<void()> onShow)
{
    if (auto* target = _target.Get())
        target->GetTransform().SetLocalScale(_startLocalScale);
    if (onShow)
        onShow();
}

void AnimationEmpty::Hide(std::function<void()> onHide)
{
    if (onHide)
        onHide();
}

void AnimationEmpty::DoAnim(Engine::Vector2, float, float) { }

bool AnimationEmpty::IsPortrait() const
{
    return _world.GetScreen().GetWidth() < _world.GetScreen().GetHeight();
}

}
