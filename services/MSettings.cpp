/*
 * Keeps the player's switches and opens the settings window over them. A change goes into the
 * saved state first and then, for music and sound, to the audio manager. The window gets callbacks
 * instead of values, so a press in it comes back through the Switch methods and its next read sees
 * the new state.
 */
#include "services/MSettings.h"

#include "core/registry/WorldOwned.h"
#include "core/settings/Config.h"
#include "core/windows/IWindowsManager.h"
#include "services/AudioManager.h"
#include "services/SettingsWindowData.h"

namespace MyGame::Services {

SettingsState SettingsState::Default()
{
    const Core::Config& config = Core::Config::Instance();
    // Filled by position: the order must match the fields of SettingsState, and since all four are
    // bool a swap would still compile.
    return { config.musicEnabled, config.soundEnabled, config.vibrationEnabled, config.notificationEnabled };
}

MSettings& MSettings::Instance()
{
    return Core::WorldOwned<MSettings>::Instance();
}

void MSettings::SwitchSoundState()
{
    // Sound flips first and music then takes sound's new value, so they end up equal: sound on
    // with music off becomes both off.
    SetSound(!State().SoundEnabled);
    SetMusic(State().SoundEnabled);
}

void MSettings::SetMusic(bool enabled)
{
    State().MusicEnabled = enabled;
    // Without an audio manager the value is still stored, and the cold start hands it over.
    if (IAudioManager* audio = AudioManager::Instance())
        audio->SetMusicEnabled(enabled);
}

void MSettings::SetSound(bool enabled)
{
    State().SoundEnabled = enabled;
    if (IAudioManager* audio = AudioManager::Instance())
        audio->SetSoundEnabled(enabled);
}

void MSettings::ShowWindow()
{
    using Zembra::Main::Windows::IWindowsManager;
    IWindowsManager* windows = IWindowsManager::Instance();
    if (!windows) {
        Engine::Log::Warning("MSettings::ShowWindow: there is no windows manager to open SettingsWindow with");
        return;
    }
    // The window may outlive this instance (a restart drops it), so it asks for the
    // live one each time.
    SettingsWindowData data {
        .SoundEnabled = [] { return Instance().SoundEnabled(); },
        .VibrationEnabled = [] { return Instance().VibrationEnabled(); },
        .onSwitchSoundState = [] { Instance().SwitchSoundState(); },
        .onSwitchVibrationState = [] { Instance().SwitchVibrationState(); },
    };
    windows->ShowWindow("SettingsWindow", Zembra::Main::Windows::Options(std::move(data)));
}

void MSettings::ClearComponent()
{
    Core::WorldOwned<MSettings>::Drop();
}

}
