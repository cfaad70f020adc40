/*
 * Follows the player's four switches from the build configuration through flips, saving and
 * restarts, and into the settings window. The fixture supplies a recording audio device and a
 * services host with its own assets and store. MSettings takes its first values from the
 * configuration, passes sound and music changes on to the AudioManager, and reaches the store when
 * the core saves. Tests fetch the instance again after a restart instead of keeping the old
 * reference.
 */
#include "services/MSettings.h"

#include "engine/Audio.h"
#include "services/AudioManager.h"
#include "services/SettingsWindowData.h"
#include "tests/services/helpers/FakeWindows.h"
#include "tests/services/helpers/ServicesHost.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace {

using MyGame::Services::AudioManager;
using MyGame::Services::MSettings;

struct Settings : ::testing::Test {
    // Declared before the host, so it is destroyed after it and outlives the AudioManager that a
    // test creates in the host's world with a reference to it.
    Engine::RecordingAudio device;
    TestHelpers::ServicesHost game;
    Engine::LogCapture log;

    // Takes the inner JSON object as text and wraps it under "config". Call it before reading
    // MSettings, since the first run takes its values from this file.
    void Configure(const std::string& config)
    {
        game.assets.Write("settings/GlobalSettings.json", R"({"config": )" + config + "}");
        game.ReloadAssets();
    }
};

TEST_F(Settings, AFirstRunTakesTheBuildConfigurationsSwitches)
{
    Configure(
        R"({"musicEnabled": false, "soundEnabled": true, "vibrationEnabled": false, "notificationEnabled": true})");
    MSettings& settings = MSettings::Instance();
    EXPECT_FALSE(settings.MusicEnabled());
    EXPECT_TRUE(settings.SoundEnabled());
    EXPECT_FALSE(settings.VibrationEnabled());
    EXPECT_TRUE(settings.NotificationEnabled());
    EXPECT_FALSE(game.store.Has("settings")) << "nothing is written before a save point";
    game.core->Save(false);
    EXPECT_EQ(game.store.Get("settings"),
        R"({"MusicEnabled":false,"SoundEnabled":true,"VibrationEnabled":false,"NotificationEnabled":true})");
}

TEST_F(Settings, TheSoundSwitchTurnsMusicWithItAndReachesTheAudioManager)
{
    AudioManager& audio = game.host.world.CreateObject("[AudioManager]").AddComponent<AudioManager>(device);
    MSettings& settings = MSettings::Instance();

    // Without a Configure call the switches start on. Music goes off alone, then sound goes off,
    // then sound comes back and brings music with it.
    settings.SwitchMusicState();
    EXPECT_FALSE(settings.MusicEnabled());
    EXPECT_TRUE(settings.SoundEnabled());
    EXPECT_FALSE(audio.MusicEnabled());

    settings.SwitchSoundState();
    EXPECT_FALSE(settings.SoundEnabled());
    EXPECT_FALSE(settings.MusicEnabled());
    EXPECT_FALSE(audio.SoundEnabled());

    settings.SwitchSoundState();
    EXPECT_TRUE(settings.SoundEnabled());
    EXPECT_TRUE(settings.MusicEnabled()) << "on again turns music on even though it was switched off alone";
    EXPECT_TRUE(audio.SoundEnabled());
    EXPECT_TRUE(audio.MusicEnabled());

    settings.SwitchVibrationState();
    settings.SwitchNotificationState();
    EXPECT_FALSE(settings.VibrationEnabled());
    EXPECT_FALSE(settings.NotificationEnabled());
}

TEST_F(Settings, SwitchesAreSavedAgainAfterARestart)
{
    MSettings::Instance().SwitchSoundState();
    game.core->Save(true);
    game.core->RestartGame(false);

    MSettings& settings = MSettings::Instance();
    EXPECT_FALSE(settings.SoundEnabled());
    settings.SwitchVibrationState();
    game.core->Save(true);
    // Music is stored as off although no test step switched it directly: the sound switch took it
    // along before the first save.
    EXPECT_EQ(game.store.Get("settings"),
        R"({"MusicEnabled":false,"SoundEnabled":false,"VibrationEnabled":false,"NotificationEnabled":true})");

    game.core->RestartGame(false);
    EXPECT_FALSE(MSettings::Instance().VibrationEnabled());
}

TEST_F(Settings, TheWindowShowsAndFlipsTheLiveValues)
{
    // Its constructor publishes it as the windows manager, so it has to exist before ShowWindow is
    // called.
    TestHelpers::FakeWindows windows;
    MSettings::Instance().ShowWindow();
    ASSERT_EQ(windows.requests.size(), 1u);
    EXPECT_EQ(windows.requests[0].name, "SettingsWindow");
    // The pointer form of any_cast gives null for another type instead of throwing, and the
    // assertion below stops the test before the pointer is used.
    const auto* data = std::any_cast<MyGame::Services::SettingsWindowData>(&windows.requests[0].options.Data());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->SoundEnabled());
    data->onSwitchSoundState();
    data->onSwitchVibrationState();
    // The same data object shows the new value, so the window reads the settings live and holds no
    // snapshot from when it opened.
    EXPECT_FALSE(data->SoundEnabled());
    EXPECT_FALSE(data->VibrationEnabled());
    EXPECT_FALSE(MSettings::Instance().MusicEnabled());
}

}
