/*
 * Fills the core's hooks with functions that create services or put stored choices into effect.
 * The work waits until the core calls them, which is also when the devices are fetched. Vibration
 * is returned to the core as a service, while the audio and notification managers live as
 * components on the game object passed in.
 */
#include "services/ServicesInstaller.h"

#include "core/registry/GameCore.h"
#include "engine/Devices.h"
#include "engine/GameObject.h"
#include "services/AudioManager.h"
#include "services/LocalNotificationsManager.h"
#include "services/MSettings.h"
#include "services/MStrings.h"
#include "services/Vibration.h"

namespace MyGame::Services {

void InstallServices()
{
    using Core::CorePiece;
    Core::CoreHooks& hooks = Core::GameCore::Hooks();
    hooks.Install(CorePiece::Vibration,
        [](Core::GameCore&, Engine::GameObject&) { return std::make_unique<Vibration>(Engine::Devices::Vibrator()); });
    hooks.Install(CorePiece::AudioManager, [](Core::GameCore&, Engine::GameObject& object) {
        object.AddComponent<AudioManager>(Engine::Devices::Audio());
        // Null because the component belongs to the game object, which leaves the core nothing to
        // own.
        return std::unique_ptr<Core::ICoreService>();
    });
    hooks.Install(CorePiece::LocalNotifications, [](Core::GameCore&, Engine::GameObject& object) {
        // Keeps a repeated run on the same object from adding a second component.
        if (!object.GetComponent<LocalNotificationsManager>())
            object.AddComponent<LocalNotificationsManager>();
        return std::unique_ptr<Core::ICoreService>();
    });
    hooks.startStrings = [] { MStrings::Instance().Start(); };
    hooks.coldStart = [] {
        MSettings& settings = MSettings::Instance();
        settings.Start();
        if (AudioManager* audio = AudioManager::Instance()) {
            // Loading the settings does not reach the audio manager, so the stored values are
            // handed over here.
            audio->SetMusicEnabled(settings.MusicEnabled());
            audio->SetSoundEnabled(settings.SoundEnabled());
        }
    };
}

}
