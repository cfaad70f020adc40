#pragma once
#include <chrono>

namespace Engine {

using WallTime = std::chrono::system_clock::time_point;

// The device's calendar clock. Game code reads it through this interface so that tests
// can move it (a day in the background, a clock set back) without waiting.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual WallTime Now() const = 0;
};

// The system's clock.
class SystemWallClock final : public IWallClock {
public:
    static const SystemWallClock& Instance();
    WallTime Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that moves only when told; the frame driver advances it with every step.
class FakeWallClock final : public IWallClock {
public:
    // 2024-01-01 00:00:00 UTC, so runs are reproducible.
    static WallTime DefaultStart();

    explicit FakeWallClock(WallTime start = DefaultStart())
        : _now(start)
    {
    }
    WallTime Now() const override { return _now; }
    void Set(WallTime now) { _now = now; }
    void Advance(double seconds);

private:
    WallTime _now;
};

}
