#include "windows/AnimationScaleXY.h"

#include "engine/GameObject.h"

namespace Zembra::Main::Windows {

void AnimationScaleXY::Show(std::function<void()> onShow)
{
    if (auto* target = GetTarget())
        target->GetTransform().SetLocalScale({ 0, 0, _startLocalScale.z });
    onComplete = std::move(onShow);
    DoAnim({ _startLocalScale.x, _startLocalScale.y }, ScaleTime2, ScaleTime1);
}

void AnimationScaleXY::Hide(std::function<void()> onHide)
{
    onComplete = std::move(onHide);
    DoAnim({ 0, 0 }, ScaleTime1, ScaleTime2);
}

void AnimationScaleXY::DoAnim(Engine::Vector2 target, float time1, float time2)
{
    // A new animation replaces the running one, whose completion then never runs.
    _sequence.Kill();
    Engine::GameObject* object = GetTarget();
    if (!object) {
        // The part is gone with its window; nothing is left to wait for.
        if (auto done = std::move(onComplete))
            done();
        return;
    }
    _sequence = Engine::Tweens::NewSequence(*object);
    _sequence.Append(Engine::Tweens::Scale(*object, _startLocalScale * ScaleAddition, time1));
    _sequence.Append(Engine::Tweens::Scale(*object, { target.x, target.y, 0 }, time2));
    _sequence.OnComplete([this] {
        if (auto done = std::move(onComplete))
            done();
    });
}

}
