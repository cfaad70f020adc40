#pragma once
#include "engine/WallClock.h"

#include <cstdint>

namespace Engine {

// The world's clocks. Game time runs at the time scale (0 pauses it, developer tools
// speed it up); real time ignores the scale. Both advance once per frame, before any
// component runs, so every callback of a frame sees the same values.
class Time {
public:
    explicit Time(const IWallClock& wallClock)
        : _wallClock(&wallClock)
    {
    }

    // Seconds of game time since the world started.
    double GetTime() const { return _time; }
    // Seconds of real time since the world started.
    double GetRealTime() const { return _realTime; }
    // Game seconds of this frame (real delta times the time scale).
    float GetDeltaTime() const { return _deltaTime; }
    float GetRealDeltaTime() const { return _realDeltaTime; }
    float GetTimeScale() const { return _timeScale; }
    // Negative or non-finite scales are refused with a warning.
    void SetTimeScale(float scale);
    // Frames begun so far; 1 during the first frame.
    std::int64_t GetFrameCount() const { return _frameCount; }

    const IWallClock& GetWallClock() const { return *_wallClock; }
    WallTime Now() const { return _wallClock->Now(); }

    // Starts the next frame; called by the world.
    void BeginFrame(float realDelta);

private:
    const IWallClock* _wallClock = nullptr;
    double _time = 0;
    double _realTime = 0;
    float _deltaTime = 0;
    float _realDeltaTime = 0;
    float _timeScale = 1;
    std::int64_t _frameCount = 0;
};

}
