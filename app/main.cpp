#include "engine/Log.h"
#include "engine/RealTimeLoop.h"
#include "engine/World.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/DesktopPlatform.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#ifndef TURNUP_VERSION
#define TURNUP_VERSION "0.0.0"
#endif

namespace {

void PrintUsage()
{
    std::cout << "Usage: turnup [--frames N]\n"
                 "Opens the game window.\n"
                 "  --frames N   quit after N frames (smoke runs; with SDL_VIDEODRIVER=offscreen no display is needed)\n";
}

}

int main(int argc, char** argv)
{
    int maxFrames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames <= 0 || frames > 100000000) {
                std::cerr << "turnup: --frames expects a positive whole number, got '" << argv[i] << "'\n";
                return 2;
            }
            maxFrames = static_cast<int>(frames);
            continue;
        }
        std::cerr << "turnup: unknown argument '" << argv[i] << "'\n";
        PrintUsage();
        return 2;
    }

    auto backend = Engine::SdlBackend::Create();
    if (!backend)
        return 1;
    Engine::DesktopPlatform platform(TURNUP_VERSION);
    Engine::World world(*backend, Engine::SystemWallClock::Instance(), platform.View());
    Engine::RunRealTime(world, maxFrames);
    return 0;
}
