/*
 * Finds a game controller that can rumble and holds it open between calls. HasVibrator and Vibrate
 * go through Controller(), which starts the subsystem on first use, reuses the held controller
 * while it stays attached and scans again otherwise. Cancel touches only a controller already
 * held, so it starts no scan.
 */
#include "engine/backend/sdl/SdlVibrator.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

void SdlVibrator::OpenDevice()
{
    if (_opened)
        return;
    // Set before the outcome is known, so a failed start is not retried and Controller() keeps
    // returning null.
    _opened = true;
    _ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlVibrator::~SdlVibrator()
{
    if (_controller)
        SDL_GameControllerClose(_controller);
    if (_ready)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlVibrator::Controller()
{
    OpenDevice();
    if (!_ready)
        return nullptr;
    if (_controller && SDL_GameControllerGetAttached(_controller))
        return _controller;
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) {
            _controller = controller;
            break;
        }
        if (controller)
            SDL_GameControllerClose(controller);
    }
    return _controller;
}

bool SdlVibrator::HasVibrator()
{
    return Controller() != nullptr;
}

void SdlVibrator::Vibrate(std::int64_t milliseconds)
{
    // Clamped while still 64 bits wide: -5 becomes 0 instead of wrapping to a huge Uint32, and
    // 90000 becomes 60000.
    if (SDL_GameController* controller = Controller())
        SDL_GameControllerRumble(
            controller, 0xffff, 0xffff, static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 60000)));
}

void SdlVibrator::Cancel()
{
    if (_controller)
        SDL_GameControllerRumble(_controller, 0, 0, 0);
}

}
