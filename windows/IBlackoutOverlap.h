#pragma once
#include "engine/Color.h"
#include "engine/Event.h"

namespace Zembra::Main::Windows {

// The full-screen overlay behind the top window, as the windows manager drives it.
class IBlackoutOverlap {
public:
    virtual ~IBlackoutOverlap() = default;
    // Fades in over the seconds of real time, from wherever a running fade left it.
    virtual void Show(float fadeDuration) = 0;
    // Fades out over real time, then switches the overlay off.
    virtual void Hide(float fadeDuration) = 0;
    // Switches the blurred snapshot on or off and tints the overlay to `color` over
    // `fadeDuration` seconds of game time.
    virtual void UpdateState(Engine::Color color, bool blurEnabled, float fadeDuration) = 0;

    // Every tap on the overlay.
    Engine::Event<> OnClicked;
};

}
