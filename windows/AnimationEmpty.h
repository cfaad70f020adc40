#pragma once
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "windows/IWindowAnimation.h"

#include <optional>

namespace Engine {
class CanvasScaler;
class World;
}

namespace Zembra::Main::Windows {

// A window animation without motion: showing restores the shown scale and completes at
// once, closing completes at once. With Stretch adaptation the shown scale shrinks on
// screens longer than the main canvas's reference shape, so a window laid out for 16:9
// still fits a 19.5:9 phone.
class AnimationEmpty : public IWindowAnimation {
public:
    // Keeps the scaler of the scene's main canvas (the one marked CanvasIdentifier) when
    // there is one.
    explicit AnimationEmpty(Engine::World& world);

    void Initialize(Engine::GameObject& target, WindowResolutionAdaptationType type) override;
    void Show(std::function<void()> onShow) override;
    void Hide(std::function<void()> onHide) override;

    // The scale the part shows at.
    Engine::Vector3 GetStartLocalScale() const { return _startLocalScale; }

    // The factor Stretch applies on a screen of that size, for a reference resolution (16:9
    // portrait when none): the reference's long-to-short ratio over the screen's when the
    // screen is longer, else 1. Zero or negative sizes give 1 (nothing to adapt to).
    static float StretchFactor(Engine::Vector2 screen, std::optional<Engine::Vector2> reference);

protected:
    virtual void DoAnim(Engine::Vector2 target, float time1, float time2);
    bool IsPortrait() const;
    Engine::GameObject* GetTarget() const { return _target.Get(); }

    Engine::Vector3 _startLocalScale { 1, 1, 1 };

private:
    void ApplyResolutionAdaptation();

    Engine::World& _world;
    Engine::WeakRef<Engine::GameObject> _target;
    Engine::WeakRef<Engine::CanvasScaler> _canvasScaler;
    WindowResolutionAdaptationType _resolutionAdaptationType = WindowResolutionAdaptationType::Disabled;
};

}
