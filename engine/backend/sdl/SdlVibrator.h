#pragma once
#include "engine/Vibrator.h"

struct _SDL_GameController;

namespace Engine {

// Rumbles the first connected game controller that can; without one every call does
// nothing. Controllers plugged in later are found on the next call.
class SdlVibrator final : public IVibrator {
public:
    SdlVibrator();
    ~SdlVibrator() override;
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    bool HasVibrator() override;
    void Vibrate(std::int64_t milliseconds) override;
    void Cancel() override;

private:
    _SDL_GameController* Controller();

    bool _ready = false;
    _SDL_GameController* _controller = nullptr;
};

}
