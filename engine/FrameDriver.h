#pragma once
#include <functional>

namespace Engine {

class FakeWallClock;
class World;

// Steps a world with a fixed time step and moves a fake wall clock along, so headless
// runs and tests are reproducible: driver.Step(3), driver.RunFor(0.5).
class FrameDriver {
public:
    // 60 frames a second unless told otherwise; a step of 0 or less is raised to 1 ms.
    FrameDriver(World& world, FakeWallClock& clock, float step = 1.0f / 60.0f);

    float GetStep() const { return _step; }
    // Runs `frames` frames; stops early once the world was asked to quit.
    void Step(int frames = 1);
    // Runs as many frames as cover `seconds` of real time (at least one for any positive time).
    void RunFor(double seconds);
    // Steps until the condition holds (checked before each frame, with this world
    // current) or `maxFrames` ran; returns whether it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);

private:
    World& _world;
    FakeWallClock& _clock;
    float _step = 0;
};

}
