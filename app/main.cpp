/*
 * Starts the game from the command line and keeps everything it runs on alive in main's locals.
 * The arguments are checked first, then the backend, devices, platform services and world are
 * made, each built on the ones before. With the save store set and the game installed, the Loader
 * scene is loaded and the real-time loop takes over. Work that should not hold up the first frame
 * hangs on the Presented phase and runs once. After the loop come the optional screenshot and the
 * release of the device pointers.
 */
#include "app/GameScenes.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/StaticVariables.h"
#include "devtools/TurnTally.h"
#include "engine/Devices.h"
#include "engine/Log.h"
#include "engine/RealTimeLoop.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/store/DeviceSaveStore.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/sdl/WebLoop.h"
#include "engine/platform/WebPlatform.h"
#include "engine/platform/WebVibrator.h"
#else
#include "engine/backend/sdl/SdlVibrator.h"
#include "engine/platform/DesktopPlatform.h"
#endif

#ifdef TURNUP_DEV_TOOLS
#include "engine/GameObject.h"
#include "engine/backend/imgui/ImGuiLogConsole.h"
#include "engine/debug/LogConsoleComponent.h"
#endif

#include <chrono>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#ifndef TURNUP_VERSION
// Used when the build defines no version; the platform object receives it.
#define TURNUP_VERSION "0.0.0"
#endif

namespace {

// Also printed after an unknown argument, but not after a bad --frames value, which gets only its
// own message.
void PrintUsage()
{
    std::cout << "Usage: turnup [--frames N] [--screenshot FILE] [--timing] [--fast-ads]\n"
                 "Opens the game window.\n"
                 "  --frames N         quit after N frames (smoke runs; with SDL_VIDEODRIVER=offscreen no display is "
                 "needed)\n"
                 "  --screenshot FILE  after the last frame, write what it showed as a PNG (needs --frames)\n"
                 "  --timing           print the steady clock (ns) when the first frame was shown\n"
                 "  --fast-ads         the simulated ad network's fast timings (end-to-end and soak runs)\n";
}

}

// Returns 0 on success or after the help, 1 when the backend can't be made or the screenshot can't
// be saved, and 2 for bad arguments.
int main(int argc, char** argv)
{
    // 0 means that --frames was not given; the parser refuses 0 as a value, so the two can't be
    // confused.
    int maxFrames = 0;
    std::string screenshot;
    bool timing = false;
    bool fastAds = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        }
        // As the last argument, with no value after it, --frames matches nothing here and ends as
        // an unknown argument.
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long frames = std::strtol(argv[++i], &end, 10);
            // "30" passes; "30x" stops at the x, an empty value gives 0, and a number too big for
            // long comes back as its limit, above the cap. The cap also keeps the cast to int in
            // range.
            if (*end != '\0' || frames <= 0 || frames > 100000000) {
                std::cerr << "turnup: --frames expects a positive whole number, got '" << argv[i] << "'\n";
                return 2;
            }
            maxFrames = static_cast<int>(frames);
            continue;
        }
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--fast-ads") == 0) {
            fastAds = true;
            continue;
        }
        if (std::strcmp(argv[i], "--timing") == 0) {
            timing = true;
            continue;
        }
        std::cerr << "turnup: unknown argument '" << argv[i] << "'\n";
        PrintUsage();
        return 2;
    }

    // Checked after the whole list, so --screenshot may come before --frames.
    if (!screenshot.empty() && maxFrames == 0) {
        std::cerr << "turnup: --screenshot needs --frames N\n";
        return 2;
    }

    auto backend = Engine::SdlBackend::Create();
    if (!backend)
        return 1;
    Engine::SdlAudio audio;
#ifdef __EMSCRIPTEN__
    Engine::WebVibrator vibrator;
    Engine::WebPlatform platform(TURNUP_VERSION);
#else
    Engine::SdlVibrator vibrator;
    Engine::DesktopPlatform platform(TURNUP_VERSION);
#endif
    platform.adNetwork.Configure(
        Engine::AdSimulationSettings::Load(fastAds ? "AdNetworkSimulationFast" : "AdNetworkSimulation"));
    // The devices are registered here but opened only after the first frame is presented.
    Engine::Devices::SetAudio(&audio);
    Engine::Devices::SetVibrator(&vibrator);
    Engine::Platform services = platform.View();
#ifdef TURNUP_DEV_TOOLS
    // The core makes the "Console" object when it is created; the console shows the log from then on.
    Engine::ImGuiLogConsole console;
    // Set before the world is built from these services.
    services.logConsole = &console;
#endif
    Engine::World world(*backend, Engine::SystemWallClock::Instance(), services);
    // The game's one world is current for main's set-up as well as for its frames.
    Engine::World::Scope current(world);
#ifdef TURNUP_DEV_TOOLS
    // Has to be registered before the Loader scene is loaded, because that scene creates the core.
    world.GetTemplates().Register(
        "Console", [](Engine::GameObject& object) { object.AddComponent<Engine::LogConsoleComponent>(); });
#endif
    // Set ahead of the installers and the first scene, so that the code they run finds the store
    // in place.
    MyGame::Core::SaveDB::SetStore(Engine::OpenDeviceSaveStore());
    MyGame::App::InstallGame(world);
    MyGame::App::TurnTally::Create(world);
    world.LoadScene(MyGame::Core::StaticVariables::Loader);
    Engine::Subscription firstFrameShown;
    if (timing) {
        // The first-frame benchmark searches the output for this exact prefix and subtracts its
        // own steady-clock start: 5,000,000,000 at the start and 5,120,000,000 here make 120 ms.
        firstFrameShown = world.OnPhase(Engine::FramePhase::Presented).Add([&] {
            auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::cout << "first-frame-ns " << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
                      << std::endl;
            firstFrameShown.Reset();
        });
    }
    // Finding a sound device can take longer than the whole first frame (ALSA probes every
    // card where there is none), and so can the scan for controllers, so the window shows
    // first and the devices open after it.
    Engine::Subscription openDevices = world.OnPhase(Engine::FramePhase::Presented).Add([&] {
        audio.OpenDevice();
#ifndef __EMSCRIPTEN__
        vibrator.OpenDevice();
        backend->SetWindowIcon(Engine::Resources::PathOf("art/logo/app_icon.png"));
#endif
        // Without this the devices would be opened again after every frame.
        openDevices.Reset();
    });
#ifdef __EMSCRIPTEN__
    // The browser calls the frames from here on; main's objects stay alive for them.
    Engine::RunInBrowser(world);
#endif
    Engine::RunRealTime(world, maxFrames);
    int status = 0;
    if (!screenshot.empty() && !backend->SaveScreenshot(world, screenshot))
        status = 1;
    // Both pointers lead to locals of main, so they are cleared while those still exist; the
    // world, destroyed on return, then finds no device registered.
    Engine::Devices::SetAudio(nullptr);
    Engine::Devices::SetVibrator(nullptr);
    return status;
}
