#pragma once

namespace MyGame::Services {

// The player's four switches. Music follows sound: the settings window offers only the
// sound and vibration switches.
class ISettings {
public:
    virtual ~ISettings() = default;

    virtual bool MusicEnabled() const = 0;
    virtual bool SoundEnabled() const = 0;
    virtual bool VibrationEnabled() const = 0;
    virtual bool NotificationEnabled() const = 0;

    virtual void SwitchMusicState() = 0;
    // Flips sound, and sets music to the new sound value: one switch turns both.
    virtual void SwitchSoundState() = 0;
    virtual void SwitchVibrationState() = 0;
    virtual void SwitchNotificationState() = 0;

    // Opens the window "SettingsWindow" with a SettingsWindowData.
    virtual void ShowWindow() = 0;
    virtual void Start() = 0;
};

}
