#pragma once
#include <functional>

namespace MyGame::Services {

// What the settings window is opened with: the current switch values, read when shown,
// and the switches to call.
struct SettingsWindowData {
    std::function<bool()> SoundEnabled;
    std::function<bool()> VibrationEnabled;
    std::function<void()> onSwitchSoundState;
    std::function<void()> onSwitchVibrationState;
};

}
