/*
 * Plays sounds and music through AudioManager into a recording device and checks channels, clips,
 * volume and warnings. The fixture writes its own AudioDB settings, adds the manager to a headless
 * world and steps it once, so a test starts with both switches on and an empty log. Delays and
 * fades are brought forward by stepping the driver.
 */
#include "services/AudioManager.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "tests/services/helpers/TempAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using MyGame::Services::AudioManager;

// Members are destroyed in reverse order, so host and the manager in its world go before the
// device that the manager was given.
struct Audio : ::testing::Test {
    TestHelpers::TempAssets assets;
    Engine::LogCapture log;
    Engine::RecordingAudio device;
    Engine::Headless host;
    AudioManager* audio = nullptr;

    Audio()
    {
        // Nine sounds, one more than the eight channels, so the overflow case has a key of its
        // own.
        std::string sounds;
        for (int i = 1; i <= 9; ++i)
            sounds += Engine::Str(i > 1 ? "," : "", R"({"key": "s)", i, R"(", "clip": "sounds/s)", i, R"(.wav"})");
        assets.Write("settings/AudioDB.json",
            R"({"musicClips": [{"key": "music_main", "clip": "sounds/music.ogg"}], "soundClips": [)" + sounds + "]}");
        Engine::Resources::SetRoot(Engine::Resources::Root());
        audio = &host.world.CreateObject("[AudioManager]").AddComponent<AudioManager>(device);
        audio->SetSoundEnabled(true);
        audio->SetMusicEnabled(true);
        host.driver.Step();
        log.Clear();
    }
    int SoundsPlaying() const
    {
        int playing = 0;
        for (int i = 0; i < device.GetChannelCount(); ++i)
            playing += device.IsPlaying(i) ? 1 : 0;
        return playing;
    }
    // Counts starts since the fixture was built, not what plays now: a clip that ended or was cut
    // off still counts.
    long Plays(const std::string& clip) const
    {
        return std::count_if(device.played.begin(), device.played.end(), [&](const auto& p) { return p.clip == clip; });
    }
};

TEST_F(Audio, ANinthSoundWhileEightPlayIsDroppedWithTheWarning)
{
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_TRUE(audio->GetGameObject().SurvivesSceneLoads());
    // Eight different keys are needed, as a key that is already playing would not take a second
    // channel.
    for (int i = 1; i <= 8; ++i)
        audio->PlaySound(Engine::Str("s", i));
    EXPECT_EQ(SoundsPlaying(), 8);
    audio->PlaySound("s9");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "All channels busy: sound s9!"), 1);
    EXPECT_EQ(SoundsPlaying(), 8) << "eight channels only, and nothing was cut off";
    EXPECT_EQ(Plays("sounds/s9.wav"), 0);

    device.Finish(3);
    audio->PlaySound("s9");
    EXPECT_EQ(device.GetClip(3), "sounds/s9.wav") << "the first free channel takes the next sound";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(Audio, ASoundIsNotLayeredOverItselfUnlessAsked)
{
    audio->PlaySound("s1");
    audio->PlaySound("s1");
    EXPECT_EQ(SoundsPlaying(), 1);
    audio->PlaySound("s1", true);
    EXPECT_EQ(SoundsPlaying(), 2);
    device.FinishAll();
    audio->PlaySound("s1");
    EXPECT_EQ(SoundsPlaying(), 1) << "once it ended it plays again";
}

TEST_F(Audio, SoundOffOrAnUnknownKeyPlaysNothing)
{
    audio->PlaySound("no_such_sound");
    audio->PlayMusic("no_such_music");
    audio->PlaySound("s1");
    audio->SetSoundEnabled(false);
    EXPECT_EQ(SoundsPlaying(), 0) << "switching sound off silences what plays";
    audio->PlaySound("s2");
    EXPECT_EQ(SoundsPlaying(), 0);
    audio->SetSoundEnabled(true);
    EXPECT_EQ(SoundsPlaying(), 0) << "a sound that was cut off does not come back";
    // The one start is s1; the unknown keys, s2 while off and the switching on again added none.
    EXPECT_EQ(device.played.size(), 1u);
    EXPECT_EQ(log.Lines().size(), 0u) << "a missing key is silent";
}

TEST_F(Audio, MusicWaitsSilentWhileOffAndStartsAgainFromTheBeginning)
{
    audio->SetMusicEnabled(false);
    audio->PlayMusic("music_main");
    EXPECT_FALSE(device.IsMusicPlaying());
    audio->SetMusicEnabled(true);
    EXPECT_TRUE(device.IsMusicPlaying());
    EXPECT_EQ(device.GetMusicClip(), "sounds/music.ogg");
    ASSERT_FALSE(device.played.empty());
    EXPECT_TRUE(device.played.back().loop);
    audio->SetMusicEnabled(false);
    EXPECT_FALSE(device.IsMusicPlaying());
    audio->SetMusicEnabled(true);
    // Two starts, one for each time music was switched on with music_main set; pausing and
    // resuming would have left the count at 1.
    EXPECT_EQ(Plays("sounds/music.ogg"), 2);
}

TEST_F(Audio, ADelayedSoundPlaysAfterItsDelay)
{
    audio->PlaySound("s4", 0.5f);
    // Ten steps must fall short of the half second, and forty in all must pass it.
    host.driver.Step(10);
    EXPECT_EQ(SoundsPlaying(), 0);
    host.driver.Step(30);
    EXPECT_EQ(device.GetClip(0), "sounds/s4.wav");
}

TEST_F(Audio, StopMusicFadesOutOverASecondAndTheNextMusicIsHeard)
{
    audio->PlayMusic("music_main");
    audio->StopMusic(true);
    host.driver.Step(30);
    EXPECT_TRUE(device.IsMusicPlaying());
    EXPECT_GT(device.GetMusicVolume(), 0.2f);
    EXPECT_LT(device.GetMusicVolume(), 0.8f);
    host.driver.Step(40);
    EXPECT_FALSE(device.IsMusicPlaying());
    // The volume must return to full after the fade, or the next music would start unheard.
    EXPECT_FLOAT_EQ(device.GetMusicVolume(), 1.0f);

    audio->PlayMusic("music_main");
    audio->StopMusic(false);
    EXPECT_FALSE(device.IsMusicPlaying());
}

}
