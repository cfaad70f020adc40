#pragma once
#include "engine/Vibrator.h"

struct _SDL_GameController;

namespace Engine {

// Rumbles the first connected game controller that can; without one every call does
// nothing. Controllers plugged in later are found on the next call. Looking for them scans
// the input devices, so that starts with OpenDevice (the game calls it after its first
// frame) or the first call that needs a controller.
class SdlVibrator final : public IVibrator {
public:
    SdlVibrator() = default;
    ~SdlVibrator() override;
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    // Starts the controller subsystem; later calls do nothing.
    void OpenDevice();
    bool HasVibrator() override;
    void Vibrate(std::int64_t milliseconds) override;
    void Cancel() override;

private:
    _SDL_GameController* Controller();

    bool _opened = false;
    bool _ready = false;
    _SDL_GameController* _controller = nullptr;
};

}
