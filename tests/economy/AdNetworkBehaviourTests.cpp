/*
 * Drives the advertising component over the simulated network and checks what its callers hear:
 * when a callback runs, with which value and how often. AdStage boots a core with the advertising
 * object and a game button, and gathers callback results in one list that the tests compare whole.
 * A test asks for a show, lets frames or seconds pass, acts as the player with a tap or the back
 * key, then reads the list again. The waits have to outlast the fast timings given to the network.
 */
#include "economy/AdNetworkBehaviour.h"

#include "core/scenes/SceneLoading.h"
#include "economy/AdvertisingInstaller.h"
#include "economy/HouseAdvertisement.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "tests/core/helpers/CoreHost.h"
#include "tests/economy/helpers/FastAds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MyGame::Economy::AdNetworkBehaviour;
using MyGame::Economy::HouseAdvertisement;

// The started core with its back key, the advertising object over the simulated network,
// and a game button under it.
struct AdStage {
    AdStage()
    {
        // Scene loading goes in before the core boots, and the advertising object is made after
        // it. The text lookup returns the key itself, so no string table is needed here.
        MyGame::Core::InstallSceneLoading(core.host.world, [](const std::string& key) { return key; });
        core.Boot();
        MyGame::Economy::MakeAdvertisingObject(core.host.world);
        Engine::GameObject& canvas = Engine::Widgets::CreateCanvas(core.host.world, "Game");
        // Counts its taps, so a test can tell whether input reaches the game below an
        // advertisement.
        Engine::Widgets::CreateImage(canvas, "GameButton", "ui/button_green_normal", { 400, 200 })
            .GetGameObject()
            .AddComponent<Engine::Button>()
            .OnClick.Add(canvas.GetLifetime().Token(), [this] { ++gameTaps; });
        // Time for the network to load: tests expect a video or an interstitial to be available as
        // soon as the stage is built.
        scene.WaitSeconds(0.5);
    }
    AdNetworkBehaviour& Ads() { return *AdNetworkBehaviour::Instance(); }
    std::function<void(bool)> Record()
    {
        return [this](bool result) { results.push_back(result); };
    }
    bool Showing() const { return scene.Find(HouseAdvertisement::CanvasName) != nullptr; }

    Engine::LogCapture log;
    // The order of these members matters: the network takes the reachability, the core takes the
    // network, and the scene driver takes the core's host. Each must be constructed before the one
    // that uses it.
    Engine::FakeReachability reachability;
    Engine::SimulatedAdNetwork network { reachability, TestHelpers::FastAdTimings() };
    TestHelpers::CoreHost core { network };
    Engine::SceneDriver scene { core.host.world, core.host.driver, core.host.backend };
    std::vector<bool> results;
    int gameTaps = 0;
};

TEST(AdNetworkBehaviour, WatchedVideoCompletesTrueOnceWhileTheGameStandsStill)
{
    AdStage stage;
    ASSERT_TRUE(stage.Ads().IsRewardedVideoAvailable());
    ASSERT_TRUE(stage.scene.IsTappable("GameButton"));

    stage.Ads().ShowRewardedVideo(stage.Record(), "Level_Win_DoubleReward");
    stage.scene.WaitFrames(1);
    EXPECT_TRUE(stage.Showing());
    EXPECT_FLOAT_EQ(stage.core.host.world.GetTime().GetTimeScale(), 0);
    EXPECT_FALSE(stage.scene.IsTappable("GameButton")) << "the advertisement covers the game";
    // The video has to reach its end although the time scale is 0 by now.
    stage.scene.WaitSeconds(1.1);
    EXPECT_TRUE(stage.results.empty()) << "the end card waits for the close button";
    EXPECT_TRUE(stage.scene.Tap("CloseButton"));

    EXPECT_EQ(stage.results, std::vector<bool> { true });
    EXPECT_FALSE(stage.Showing());
    EXPECT_FLOAT_EQ(stage.core.host.world.GetTime().GetTimeScale(), 1);
    EXPECT_TRUE(stage.scene.Tap("GameButton"));
    // Exactly 1 also shows that the earlier tap on the close button did not fall through to the
    // game button.
    EXPECT_EQ(stage.gameTaps, 1);
    EXPECT_EQ(stage.results.size(), 1u);
}

TEST(AdNetworkBehaviour, ClosingEarlyForfeitsTheReward)
{
    for (bool byBackKey : { false, true }) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        AdStage stage;
        stage.Ads().ShowRewardedVideo(stage.Record(), "Lobby_Shop_BuyItem");
        // Well short of the 1.1 seconds that a fully watched video gets in the test above.
        stage.scene.WaitSeconds(0.5);
        if (byBackKey)
            stage.scene.PressBack();
        else
            EXPECT_TRUE(stage.scene.Tap("CloseButton"));
        // Runs past the moment the video would have ended (0.5 + 1 seconds), so a late second
        // callback would show up in the list.
        stage.scene.WaitSeconds(1);
        EXPECT_EQ(stage.results, std::vector<bool> { false });
        EXPECT_FALSE(stage.Showing());
    }
}

TEST(AdNetworkBehaviour, NetworkDownIsUnavailableAndFalseAtOnce)
{
    AdStage stage;
    stage.reachability.reachability = Engine::Reachability::NotReachable;
    stage.scene.WaitFrames(1);
    EXPECT_FALSE(stage.Ads().IsRewardedVideoAvailable());
    stage.Ads().ShowRewardedVideo(stage.Record(), "Level_Win_DoubleReward");
    stage.Ads().ShowInterstitial(stage.Record(), "Level_Exit");
    // No frame passes between the two calls and this check, so both callbacks must have run inside
    // the calls themselves.
    EXPECT_EQ(stage.results, (std::vector<bool> { false, false }));
    EXPECT_FALSE(stage.Showing());
}

TEST(AdNetworkBehaviour, ASecondShowCompletesTheFirstWithFalse)
{
    AdStage stage;
    stage.Ads().ShowRewardedVideo([&](bool result) { stage.results.push_back(result); }, "Level_Win_DoubleReward");
    // This callback stores the opposite of its result, which tells the two callers apart in the
    // shared list. Its false is stored as true, so { false, true } means the first caller was
    // released before the second was refused; the other order would give { true, false }.
    stage.Ads().ShowRewardedVideo([&](bool result) { stage.results.push_back(!result); }, "Level_Lose_Repeat");
    EXPECT_EQ(stage.results, (std::vector<bool> { false, true })) << "first false, then the refused second false";
    stage.scene.WaitSeconds(1.1);
    stage.scene.Tap("CloseButton");
    EXPECT_EQ(stage.results.size(), 2u) << "the first video's close pays nobody";
}

TEST(AdNetworkBehaviour, InterstitialIsTrueOnlyWhenShownAndClosed)
{
    AdStage stage;
    ASSERT_TRUE(stage.Ads().IsInterstitialAvailable());
    stage.Ads().ShowInterstitial(stage.Record(), "Level_Exit");
    stage.scene.WaitFrames(1);
    EXPECT_FALSE(stage.scene.IsTappable("CloseButton")) << "no close button in the first half second";
    // The back key must not close an interstitial before its close button has appeared.
    stage.scene.PressBack();
    EXPECT_TRUE(stage.Showing());
    stage.scene.WaitSeconds(0.6);
    EXPECT_TRUE(stage.scene.Tap("CloseButton"));
    EXPECT_EQ(stage.results, std::vector<bool> { true });
    EXPECT_FALSE(stage.Ads().IsInterstitialAvailable()) << "the next one is loading";

    // Asked for before the next one loaded, it fails: false, not success.
    stage.Ads().ShowInterstitial(stage.Record(), "Level_Exit");
    // Again without a frame in between: the refusal is appended during the call.
    EXPECT_EQ(stage.results, (std::vector<bool> { true, false }));
    stage.scene.WaitSeconds(0.5);
    EXPECT_TRUE(stage.Ads().IsInterstitialAvailable());
}

}
