/*
 * Drives World::RunFrame from a steady clock, measuring each delta from frame start to frame
 * start, so the work and the sleep of the previous frame both count.
 */
#include "engine/RealTimeLoop.h"

#include "engine/World.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Engine {

void RunRealTime(World& world, int maxFrames, int framesPerSecond)
{
    using Clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1));
    constexpr double MaxDelta = 0.25;
    auto last = Clock::now();
    for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && !world.IsQuitRequested(); ++frame) {
        auto start = Clock::now();
        double delta = std::chrono::duration<double>(start - last).count();
        last = start;
        // The first delta is close to zero; a stall of 2 seconds reaches the world as 0.25.
        world.RunFrame(static_cast<float>(std::min(delta, MaxDelta)));
        auto spent = Clock::now() - start;
        if (spent < frameBudget)
            std::this_thread::sleep_for(frameBudget - spent);
    }
}

}
