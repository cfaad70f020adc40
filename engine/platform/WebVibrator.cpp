#include "engine/platform/WebVibrator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>

namespace Engine {

namespace {

// clang-format off
EM_JS(int, turnup_browser_has_vibrator, (), {
    return (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') ? 1 : 0;
});

// Before the first tap the browser would refuse and complain in the console.
EM_JS(void, turnup_browser_vibrate, (int milliseconds), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function')
        return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive)
        return;
    navigator.vibrate(milliseconds);
});
// clang-format on

}

bool WebVibrator::HasVibrator()
{
    return turnup_browser_has_vibrator() != 0;
}

void WebVibrator::Vibrate(std::int64_t milliseconds)
{
    // Browsers cap one vibration at about ten seconds anyway.
    turnup_browser_vibrate(static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 10000)));
}

void WebVibrator::Cancel()
{
    turnup_browser_vibrate(0);
}

}

#endif
