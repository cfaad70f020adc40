#pragma once
#include "core/saves/SaveComponent.h"
#include "services/ISettings.h"

#include <string_view>
#include <tuple>

namespace MyGame::Services {

// The four switches, persisted under "settings".
struct SettingsState {
    bool MusicEnabled = true;
    bool SoundEnabled = true;
    bool VibrationEnabled = true;
    bool NotificationEnabled = true;

    // The build configuration's first-run values.
    static SettingsState Default();
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("MusicEnabled", &SettingsState::MusicEnabled),
            Core::Field("SoundEnabled", &SettingsState::SoundEnabled),
            Core::Field("VibrationEnabled", &SettingsState::VibrationEnabled),
            Core::Field("NotificationEnabled", &SettingsState::NotificationEnabled) };
    }
};

// The settings model. Music and sound changes go on to the audio manager at once;
// vibration and notifications are only stored and read by their users. No switch
// flushes: the state is written at the next save point. One per process, made on first
// use; a restart drops it, so the next use loads and subscribes afresh.
class MSettings : public Core::SaveComponent<SettingsState>, public ISettings {
public:
    static MSettings& Instance();

    std::string_view ComponentName() const override { return "settings"; }
    void Init() { Initialize(); }
    void Start() override { }

    bool MusicEnabled() const override { return State().MusicEnabled; }
    bool SoundEnabled() const override { return State().SoundEnabled; }
    bool VibrationEnabled() const override { return State().VibrationEnabled; }
    bool NotificationEnabled() const override { return State().NotificationEnabled; }

    void SwitchMusicState() override { SetMusic(!State().MusicEnabled); }
    void SwitchSoundState() override;
    void SwitchVibrationState() override { State().VibrationEnabled = !State().VibrationEnabled; }
    void SwitchNotificationState() override { State().NotificationEnabled = !State().NotificationEnabled; }
    void ShowWindow() override;

protected:
    SettingsState CreateDefaultState() const override { return SettingsState::Default(); }
    void ClearComponent() override;

private:
    void SetMusic(bool enabled);
    void SetSound(bool enabled);
};

}
