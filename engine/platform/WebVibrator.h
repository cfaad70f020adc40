#pragma once
#include "engine/Vibrator.h"

namespace Engine {

// Vibration through the browser (navigator.vibrate), where it offers one: phones' browsers
// mostly do, desktop browsers and some phones' do not, and then every call does nothing.
// Browsers refuse vibration before the player's first tap, so nothing is asked of them
// until then. Exists in the WebAssembly build only.
class WebVibrator final : public IVibrator {
public:
    bool HasVibrator() override;
    void Vibrate(std::int64_t milliseconds) override;
    void Cancel() override;
};

}
