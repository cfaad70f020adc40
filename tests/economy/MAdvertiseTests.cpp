/*
 * Checks the advertising model's rules: which wins bring an advertisement, what each outcome pays,
 * how sound is muted and restored, and how the advertisement-free timer grows. AdGame installs a
 * fake player, a fake level and the real model into the global game registry, then runs them over
 * the simulated network. Tests move the game on with Win(), ask for a placement with Play(), and
 * finish the show as the player would. They then compare the callback results, the audio manager's
 * switches and the settings text in the store. Each AdGame clears the registry when it goes, so
 * the next one starts afresh.
 */
#include "economy/MAdvertise.h"

#include "core/registry/Game.h"
#include "core/scenes/SceneLoading.h"
#include "core/time/ITimeManager.h"
#include "economy/AdvertisingInstaller.h"
#include "economy/HouseAdvertisement.h"
#include "economy/IPlayer.h"
#include "economy/Reward.h"
#include "engine/Devices.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/testing/SceneDriver.h"
#include "levels/ILevel.h"
#include "services/AudioManager.h"
#include "services/MSettings.h"
#include "tests/core/helpers/CoreHost.h"
#include "tests/economy/helpers/EconomyHost.h"
#include "tests/economy/helpers/FastAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MyGame::Core::Game;
using MyGame::Core::GameModel;
using MyGame::Economy::AdvertisePlacement;
using MyGame::Economy::MAdvertise;
using MyGame::Services::AudioManager;

// The player as far as advertising needs it: the count of won levels.
class FakePlayer final : public MyGame::Economy::IPlayer {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    // Both level getters read the one public field, so a test that raises it changes them
    // together.
    int Level() const override { return level; }
    int LevelDB() const override { return level; }
    int Coins() const override { return 0; }
    bool IsShowRateUs() const override { return false; }
    bool ChangeCountCoins(int) override { return true; }
    // Answers false at once, so a caller waiting on the rating window is never left hanging.
    void ShowRateUsWindow(std::function<void(bool)> onComplete) override { onComplete(false); }
    int level = 0;
};

// The started game with the advertising model over the simulated network, the audio
// manager playing with the player's settings (sound and music on), a player and a level.
struct AdGame {
    AdGame()
    {
        // Written before the core boots and the models are created. The numbers are the basis of
        // the step table below: 3 levels free of advertisements, then one at every second win.
        core.settings.Write("AdvertiseSettings", R"({"levelsWithoutAdvertise":3,"stepBetweenShowAdvertise":2})");
        MyGame::Core::InstallSceneLoading(core.host.world, [](const std::string& key) { return key; });
        // The three models must be in their slots before Game::Create(), Init() and Start() run
        // over them.
        Game::Install<MyGame::Economy::IPlayer, FakePlayer>(GameModel::Player);
        Game::Install<MyGame::Level::ILevel, TestHelpers::FakeLevel>(GameModel::Level);
        Game::Install<MyGame::Economy::IAdvertise, MAdvertise>(GameModel::Advertise);
        core.Boot();
        auto& audio
            = core.host.world.CreateObject("[AudioManager]").AddComponent<AudioManager>(Engine::Devices::Audio());
        // The audio manager starts from the player's saved switches, so that AudioOn() holds until
        // an advertisement mutes it.
        audio.SetSoundEnabled(MyGame::Services::MSettings::Instance().SoundEnabled());
        audio.SetMusicEnabled(MyGame::Services::MSettings::Instance().MusicEnabled());
        MyGame::Economy::MakeAdvertisingObject(core.host.world);
        Game::Create();
        Game::Init();
        Game::Start();
        scene.WaitSeconds(0.5);
    }
    // The registry outlives this object, so the slots have to be emptied here. This body runs
    // before the members are destroyed, which means the models are cleared while the world and the
    // network still exist.
    ~AdGame()
    {
        Game::PrepareClear();
        Game::Clear();
        for (GameModel slot : { GameModel::Player, GameModel::Level, GameModel::Advertise })
            Game::Uninstall(slot);
    }

    MyGame::Economy::IAdvertise& Ads() { return *Game::Advertise(); }
    // The cast holds because the constructor puts a FakePlayer in this slot.
    FakePlayer& Player() { return static_cast<FakePlayer&>(*Game::Player()); }
    void Win()
    {
        // The count goes up first and the level then hears the index of the level just won: the
        // first win makes the count 1 and reports level 0.
        ++Player().level;
        Game::Level()->OnLevelCompleted(Player().level - 1, false);
    }
    std::function<void(bool)> Record()
    {
        return [this](bool result) { results.push_back(result); };
    }
    bool Showing() const { return scene.Find(MyGame::Economy::HouseAdvertisement::CanvasName) != nullptr; }
    // Not the opposite of AudioOff(): with just one of the two switches on, both functions return
    // false. Tests therefore assert the state they expect by name.
    bool AudioOn() const
    {
        return AudioManager::Instance()->SoundEnabled() && AudioManager::Instance()->MusicEnabled();
    }
    bool AudioOff() const
    {
        return !AudioManager::Instance()->SoundEnabled() && !AudioManager::Instance()->MusicEnabled();
    }
    // Waits out the fast video and closes its end card. The result of the tap is ignored, so tests
    // may also call this when nothing is showing.
    void WatchToTheEnd()
    {
        scene.WaitSeconds(1.1);
        scene.Tap("CloseButton");
    }
    // The marker stands for a key that was never saved, so it can be told from any stored text.
    std::string Stored(const std::string& key) const { return core.store.Get(key).value_or("(none)"); }

    // Before the world, which may still complete a show while it goes.
    std::vector<bool> results;
    Engine::LogCapture log;
    // From here on each member is handed to a later one: reachability to the network, the network
    // to the core, and the core's host to the scene driver.
    Engine::FakeReachability reachability;
    Engine::SimulatedAdNetwork network { reachability, TestHelpers::FastAdTimings() };
    TestHelpers::CoreHost core { network, R"({"logEnabled":true})" };
    Engine::SceneDriver scene { core.host.world, core.host.driver, core.host.backend };
};

TEST(MAdvertise, FreeLevelsThenOneAfterWinAdvertisementEveryStep)
{
    AdGame game;
    for (int i = 0; i < 3; ++i)
        game.Win();
    EXPECT_FALSE(game.Ads().IsAvailable(AdvertisePlacement::Level_Win_DoubleReward)) << "three free levels";
    EXPECT_FALSE(game.Ads().IsAvailable(AdvertisePlacement::Level_Exit));
    EXPECT_TRUE(game.Ads().IsAvailable(AdvertisePlacement::Lobby_Shop_BuyItem)) << "the shop is exempt";

    struct Step {
        const char* name;
        bool doubleReward;
        bool shown;
        const char* placement;
    };
    // The three free wins come first, so step n is win 3 + n. Advertisements fall on wins 5, 8 and
    // 10. Win 7 would be due, two after win 5, but the double reward video takes its place; the
    // debt carries over to win 8, and counting starts again from there. Shown advertisements
    // alternate: video, interstitial, video.
    const Step steps[] = {
        { "first counted win: too early", false, false, nullptr },
        { "second: the after-win video", false, true, "Level_Win_Continue" },
        { "third: too early again", false, false, nullptr },
        { "fourth, after a double reward: none in that level", true, false, nullptr },
        { "fifth: due, and an interstitial replaces it", false, true, "Level_Win_Continue_Skip" },
        { "sixth: too early", false, false, nullptr },
        { "seventh: the video again", false, true, "Level_Win_Continue" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        game.Win();
        // Lets the network load the next advertisement, so that a refusal comes from the step rule
        // and not from an empty network.
        game.scene.WaitSeconds(0.5);
        if (step.doubleReward) {
            game.Ads().Play(AdvertisePlacement::Level_Win_DoubleReward, game.Record());
            game.WatchToTheEnd();
        }
        // Drops what the win and the double reward left behind, so the checks below see the
        // after-win placement alone.
        game.log.Clear();
        game.results.clear();
        game.Ads().Play(AdvertisePlacement::Level_Win_Continue, game.Record());
        EXPECT_EQ(game.Showing(), step.shown);
        if (step.placement) {
            EXPECT_TRUE(game.log.Contains(std::string("Advertise placement: ") + step.placement));
        }
        game.WatchToTheEnd();
        // One callback in either case: true after a finished show, false when none was due.
        EXPECT_EQ(game.results, std::vector<bool> { step.shown });
    }
}

TEST(MAdvertise, RewardedOutcomesPayOnlyAWatchedVideoAndAlwaysBringTheSoundBack)
{
    struct Outcome {
        const char* name;
        bool online;
        std::function<void(AdGame&)> act;
        bool paid;
    };
    // Each row gives the player's action after the video was asked for. The two early exits wait
    // 0.5 seconds, less than the 1.1 seconds of WatchToTheEnd().
    const Outcome outcomes[] = {
        { "watched to the end", true, [](AdGame& game) { game.WatchToTheEnd(); }, true },
        { "closed early", true,
            [](AdGame& game) {
                game.scene.WaitSeconds(0.5);
                game.scene.Tap("CloseButton");
            },
            false },
        { "back key", true,
            [](AdGame& game) {
                game.scene.WaitSeconds(0.5);
                game.scene.PressBack();
            },
            false },
        { "network down", false, [](AdGame&) {}, false },
    };
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.name);
        AdGame game;
        // Forces a save to get the settings text that the later flushes are compared with.
        game.core.Boot().Save(true);
        const std::string settingsBefore = game.Stored("settings");
        // Without this guard, two missing entries would compare as equal and the checks below
        // would prove nothing.
        ASSERT_NE(settingsBefore, "(none)");
        game.reachability.reachability
            = outcome.online ? Engine::Reachability::ViaLocalNetwork : Engine::Reachability::NotReachable;
        // Time for the changed reachability to take effect and for a video to load when online.
        game.scene.WaitSeconds(0.5);

        // Counted apart: calls catches a callback that runs twice or not at all, paid catches a
        // wrong value.
        int paid = 0;
        int calls = 0;
        game.Ads().Play(AdvertisePlacement::Lobby_Shop_BuyItem, [&](bool watched) {
            ++calls;
            paid += watched ? 1 : 0;
        });
        if (outcome.online) {
            EXPECT_TRUE(game.Showing());
            EXPECT_TRUE(game.AudioOff()) << "sound and music are off while it shows";
            // A focus-loss flush while it shows keeps the player's switches as they were.
            game.core.Send(Engine::InputEventType::FocusLost);
            // The audio manager is muted at this moment, yet the flushed text must not change: the
            // mute may not leak into the player's settings.
            EXPECT_EQ(game.Stored("settings"), settingsBefore);
            game.core.Send(Engine::InputEventType::FocusRegained);
        } else {
            EXPECT_EQ(calls, 1) << "false at once";
            EXPECT_FALSE(game.Showing());
        }
        outcome.act(game);
        // Leaves room for a late second callback before the counts are read.
        game.scene.WaitSeconds(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(paid, outcome.paid ? 1 : 0);
        EXPECT_TRUE(game.AudioOn());
        EXPECT_TRUE(MyGame::Services::MSettings::Instance().SoundEnabled());
        // A last forced save compares the whole settings text, not just the sound switch, with the
        // state before the show.
        game.core.Boot().Save(true);
        EXPECT_EQ(game.Stored("settings"), settingsBefore);
    }
}

TEST(MAdvertise, KillDuringTheAdvertisementLeavesTheSavedSoundOn)
{
    AdGame game;
    game.core.Boot().Save(true);
    const std::string settingsBefore = game.Stored("settings");
    game.Ads().Play(AdvertisePlacement::Lobby_Shop_BuyItem, game.Record());
    // The flush below proves something only if the sound is really off when it happens.
    ASSERT_TRUE(game.AudioOff());
    game.core.Send(Engine::InputEventType::FocusLost);
    // The game dies here: what the next run finds is the last flush.
    EXPECT_EQ(game.Stored("settings"), settingsBefore);
    // Checks the baseline too: had the settings started with sound off, the equality above would
    // hold without showing that it stays on.
    EXPECT_NE(settingsBefore.find(R"("MusicEnabled":true,"SoundEnabled":true)"), std::string::npos) << settingsBefore;
}

// The network refuses a second show while one is on screen, so the second caller hears
// false at once and the first still gets its own outcome (the component test shows the
// earlier caller released when a show does reach the network).
TEST(MAdvertise, ASecondShowWhileOneIsOnIsFalseAtOnceAndKeepsItQuiet)
{
    AdGame game;
    game.Ads().Play(AdvertisePlacement::Lobby_Shop_BuyItem, game.Record());
    ASSERT_TRUE(game.Showing());
    game.Ads().Play(AdvertisePlacement::Level_Lose_Repeat, game.Record());
    EXPECT_EQ(game.results, std::vector<bool> { false });
    EXPECT_TRUE(game.AudioOff()) << "the first video still shows";
    game.WatchToTheEnd();
    // The order tells the callers apart: the refused second caller's false came first, and the
    // first caller's true followed once its video was watched and closed.
    EXPECT_EQ(game.results, (std::vector<bool> { false, true }));
    EXPECT_TRUE(game.AudioOn());
}

TEST(MAdvertise, SkipExtendsTheAdvertisementFreeTimerByDays)
{
    AdGame game;
    auto* time = Game::Time();
    game.Ads().Skip({ "skip", 2 });
    // Days become seconds: 2 * 86400 = 172800.
    EXPECT_EQ(time->GetRemainingTimeEvent(MAdvertise::EVENT_NAME), 2 * 86400);
    // Adds to the time left instead of replacing it: 2 + 1 = 3 days, or 259200 seconds.
    game.Ads().Skip({ "skip", 1 });
    EXPECT_EQ(time->GetRemainingTimeEvent(MAdvertise::EVENT_NAME), 3 * 86400);
    // A negative number of days must not shorten the timer; plain addition would have left 3 - 5 =
    // -2 days.
    game.Ads().Skip({ "skip", -5 });
    EXPECT_EQ(time->GetRemainingTimeEvent(MAdvertise::EVENT_NAME), 3 * 86400) << "nothing for no days";
}

}
