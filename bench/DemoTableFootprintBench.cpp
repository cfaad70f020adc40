// The demo table as the game window shows it (540 x 960, offscreen, software renderer,
// sound on the dummy driver): peak resident memory after 300 frames (goal <= 60 MB) and
// the time from the start of this process to the first presented frame (goal <= 150 ms).
// tools/scripts/present_metrics.py measures the same of the `turnup` program itself.
#include "devtools/DemoTable.h"
#include "engine/Devices.h"
#include "engine/FrameDriver.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/FakePlatform.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Seconds since this process started, from /proc (boot-time clock, clock ticks).
double SecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name, which sits in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) { }
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9
        - static_cast<double>(startTicks) / ticks;
}

void BM_DemoTableFootprint(benchmark::State& state)
{
    for (auto _ : state) {
        Engine::SdlBackend::UseOffscreenDrivers();
        auto backend = Engine::SdlBackend::Create({ 540, 960, "Turnup", false });
        Engine::SdlAudio audio;
        Engine::Devices::SetAudio(&audio);
        Engine::FakeWallClock clock;
        Engine::FakePlatform platform;
        Engine::World world(*backend, clock, platform.View());
        Engine::World::Scope current(world);
        Engine::FrameDriver driver(world, clock);
        MyGame::DevTools::DemoTable::Register(world);
        world.LoadScene(MyGame::DevTools::DemoTable::SceneName);
        driver.Step(1);
        state.counters["first_frame_ms"] = SecondsSinceProcessStart() * 1000;
        driver.Step(299);
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        Engine::Devices::SetAudio(nullptr);
    }
}
BENCHMARK(BM_DemoTableFootprint)->Iterations(1)->Unit(benchmark::kMillisecond);

}
