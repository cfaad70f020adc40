/*
 * Runs the installed services as a whole, from configuration files and fake devices to their
 * visible effects. Assets, device language and devices are all put in place before
 * InstallServices, because the first step of the driver already chooses the locale and creates the
 * AudioManager with its switches applied. Later parts play music, vibrate, load the core's
 * components and restart the game.
 */
#include "services/ServicesInstaller.h"

#include "core/registry/Game.h"
#include "engine/Audio.h"
#include "engine/Devices.h"
#include "engine/Vibrator.h"
#include "services/AudioManager.h"
#include "services/LocalNotificationsManager.h"
#include "services/MSettings.h"
#include "services/StringsManager.h"
#include "services/Vibration.h"
#include "tests/services/helpers/ServicesHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace MyGame::Services;

TEST(ServicesInstaller, TheCoresStartChoosesTheLanguageAndAppliesTheSwitches)
{
    // Both devices are declared before the host and so outlive it.
    Engine::RecordingAudio device;
    Engine::RecordingVibrator vibrator;
    TestHelpers::ServicesHost game;
    Engine::LogCapture log;
    game.assets.Write("settings/GlobalSettings.json", R"({"config": {"soundEnabled": false, "musicEnabled": true}})");
    game.WriteTable(R"({"locales": ["en", "fr"]})");
    game.assets.Write("settings/LocaleSettings.json",
        R"({"defaultLocale": "en", "items": [{"language": "French", "locale": "fr"}]})");
    game.assets.Write("settings/AudioDB.json", R"({"musicClips": [{"key": "music_main", "clip": "sounds/m.wav"}]})");
    game.assets.Write("settings/LocalNotificationsSettings.json", R"({"channelID": "reminders", "notifications": []})");
    game.ReloadAssets();
    game.host.platform.deviceLanguage.language = "French";
    Engine::Devices::SetAudio(&device);
    Engine::Devices::SetVibrator(&vibrator);
    // Clears the global device pointers on every way out, including the early return of a failed
    // ASSERT. Being declared last, it runs before the devices are destroyed.
    struct Unplug {
        ~Unplug()
        {
            Engine::Devices::SetAudio(nullptr);
            Engine::Devices::SetVibrator(nullptr);
        }
    } unplug;
    InstallServices();

    game.host.driver.Step();
    EXPECT_EQ(StringsManager::Instance().CurrentLocale(), "fr");
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetGameObject().GetName(), "[AudioManager]");
    // The configured values are applied separately: sound off at start leaves music on, unlike the
    // player's sound switch, which moves both.
    EXPECT_FALSE(audio->SoundEnabled());
    EXPECT_TRUE(audio->MusicEnabled());

    game.host.driver.Step();
    audio->PlayMusic("music_main");
    EXPECT_TRUE(device.IsMusicPlaying());

    Vibration* vibration = game.core->GetService<Vibration>();
    ASSERT_NE(vibration, nullptr);
    vibration->VibrateLong();
    vibration->VibrateShort();
    vibrator.hasVibrator = false;
    vibration->VibrateLong();
    // The long call gives 200 and the short one 50. The second long call adds no entry because the
    // device then reports no vibrator.
    EXPECT_EQ(vibrator.vibrations, (std::vector<std::int64_t> { 200, 50 }));

    game.core->LoadComponents();
    // This component sits on the core's own object, whereas the AudioManager has an object of its
    // own.
    EXPECT_NE(game.core->GetGameObject().GetComponent<LocalNotificationsManager>(), nullptr);
    game.core->RestartGame(false);
}

}
