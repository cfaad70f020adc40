#pragma once
#include "core/registry/CoreHooks.h"
#include "engine/Vibrator.h"

#include <cstdint>

namespace MyGame::Services {

// The core's vibration service: a long buzz for a wrong guess, a short one for light
// feedback. Callers check the player's vibration switch first. On a device without a
// vibrator it does nothing.
class Vibration final : public Core::ICoreService {
public:
    static constexpr std::int64_t LongMilliseconds = 200;
    static constexpr std::int64_t ShortMilliseconds = 50;

    // Buzzes `vibrator`, which outlives the service (the program's device).
    explicit Vibration(Engine::IVibrator& vibrator)
        : _vibrator(vibrator)
    {
    }

    void VibrateLong() { Vibrate(LongMilliseconds); }
    void VibrateShort() { Vibrate(ShortMilliseconds); }

private:
    void Vibrate(std::int64_t milliseconds)
    {
        if (_vibrator.HasVibrator())
            _vibrator.Vibrate(milliseconds);
    }

    Engine::IVibrator& _vibrator;
};

}
