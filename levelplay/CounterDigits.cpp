/*
 * Counts a number up on a text in timed steps. Execute settles an earlier count and works out the
 * target and step, a routine advances the value, and Finish shows the exact target and calls back.
 * `_delta` holds what is still uncounted.
 */
#include "levelplay/CounterDigits.h"

#include "core/utilities/ZembraUtilities.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace MyGame::LevelPlay {

void CounterDigits::Execute(int currentCount, int endCount, std::function<void()> onComplete)
{
    int carried = _delta;
    _delta = endCount + carried - currentCount;
    _counting.Stop();
    auto previous = std::move(_onComplete);
    _onComplete = std::move(onComplete);
    if (previous)
        previous();
    // The last step can pass the target and leave `_delta` negative until Finish runs; such a rest
    // is not carried.
    int target = carried < 0 ? endCount : endCount + carried;
    if (_delta <= 0 || currentCount >= target) {
        Finish(target);
        return;
    }
    if (Services::AudioManager* audio = Services::AudioManager::Instance())
        audio->PlaySound(sound, false);
    float frame = GetWorld().GetTime().GetDeltaTime();
    // With a duration of 1, 250 coins and a frame of 0.015 s, the wait is 0.015 s and the step is
    // 3.75 rounded up to 4.
    float wait = std::max(duration / static_cast<float>(_delta), frame);
    // At least one coin a step, so a count always ends.
    int step = std::max(1, static_cast<int>(std::ceil(wait * static_cast<float>(_delta))));
    auto value = std::make_shared<int>(currentCount);
    _counting = StartRoutine([this, value, target, step, wait]() -> Engine::Wait {
        if (*value >= target) {
            Finish(target);
            return Engine::Wait::Done();
        }
        _delta -= step;
        *value += step;
        Show(*value);
        return Engine::Wait::Seconds(wait);
    });
}

void CounterDigits::Show(int value) const
{
    if (textComponent)
        textComponent->SetText(Core::ZembraUtilities::GetGivenValue(value, ""));
}

void CounterDigits::Finish(int endCount)
{
    _delta = 0;
    Show(endCount);
    // The member is cleared before the call, so the callback can start a new count.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done)
        done();
}

}
