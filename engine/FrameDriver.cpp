#include "engine/FrameDriver.h"

#include "engine/WallClock.h"
#include "engine/World.h"

#include <cmath>

namespace Engine {

FrameDriver::FrameDriver(World& world, FakeWallClock& clock, float step)
    : _world(world)
    , _clock(clock)
    , _step(std::isfinite(step) && step > 0 ? step : 0.001f)
{
}

void FrameDriver::Step(int frames)
{
    for (int i = 0; i < frames && !_world.IsQuitRequested(); ++i) {
        _clock.Advance(_step);
        _world.RunFrame(_step);
    }
}

void FrameDriver::RunFor(double seconds)
{
    if (!(seconds > 0))
        return;
    // The margin keeps 0.5 s at 60 fps at 30 frames despite rounding.
    Step(static_cast<int>(std::ceil(seconds / _step - 1e-4)));
}

bool FrameDriver::StepUntil(const std::function<bool()>& condition, int maxFrames)
{
    // The condition asks about this world, whichever world the caller is in.
    World::Scope scope(_world);
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        if (_world.IsQuitRequested())
            return false;
        Step();
    }
    return condition();
}

}
