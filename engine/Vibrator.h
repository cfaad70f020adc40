#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

// The device's vibration motor (a game controller's rumble on the desktop).
class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual bool HasVibrator() = 0;
    // Does nothing without a vibrator.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void Cancel() = 0;
};

// Records the vibrations asked of it; `hasVibrator` says what it answers.
class RecordingVibrator final : public IVibrator {
public:
    bool HasVibrator() override
    {
        ++hasVibratorAsked;
        return hasVibrator;
    }
    void Vibrate(std::int64_t milliseconds) override
    {
        if (hasVibrator)
            vibrations.push_back(milliseconds);
    }
    void Cancel() override { ++cancels; }

    bool hasVibrator = true;
    int hasVibratorAsked = 0;
    int cancels = 0;
    std::vector<std::int64_t> vibrations;
};

}
