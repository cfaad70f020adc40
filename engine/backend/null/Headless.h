#pragma once
#include "engine/FrameDriver.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/platform/FakePlatform.h"

namespace Engine {

// A whole game host without a window: the null backend, a fake wall clock, the platform
// fakes, a world and a fixed-step driver. The world is current while the host lives (each
// frame makes its own world current anyway), so calls between frames reach its services.
// Tests and tools build one and step it:
//
//     Engine::Headless host;
//     host.world.CreateObject("Probe").AddComponent<Probe>();
//     host.driver.Step(2);
struct Headless {
    explicit Headless(float step = 1.0f / 60.0f)
        : scope(world)
        , driver(world, clock, step)
    {
    }
    // A host whose world plays `ads` (a SimulatedAdNetwork) instead of the recording fake.
    explicit Headless(IAdNetwork& ads, float step = 1.0f / 60.0f)
        : ads(&ads)
        , scope(world)
        , driver(world, clock, step)
    {
    }
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    NullBackend backend;
    FakeWallClock clock;
    FakePlatform platform;
    IAdNetwork* ads = nullptr;
    World world { backend, clock, platform.View(ads) };
    World::Scope scope;
    FrameDriver driver;
};

}
