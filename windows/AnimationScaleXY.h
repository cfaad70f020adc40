#pragma once
#include "engine/anim/Tween.h"
#include "windows/AnimationEmpty.h"

namespace Zembra::Main::Windows {

// Grows the part from nothing 15 % past its size in 0.25 s and settles in 0.15 s; closes by
// swelling 15 % in 0.15 s and shrinking to nothing in 0.25 s. Game time, default easing.
class AnimationScaleXY : public AnimationEmpty {
public:
    static constexpr float ScaleTime1 = 0.15f;
    static constexpr float ScaleTime2 = 0.25f;
    static constexpr float ScaleAddition = 1.15f;

    using AnimationEmpty::AnimationEmpty;

    void Show(std::function<void()> onShow) override;
    void Hide(std::function<void()> onHide) override;

protected:
    void DoAnim(Engine::Vector2 target, float time1, float time2) override;

private:
    // What to run when the current animation ends.
    std::function<void()> onComplete;
    Engine::Sequence _sequence;
};

}
