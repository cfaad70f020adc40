/*
 * Drives the simulated advertisement network by hand, with fake reachability, a recording
 * presenter and a fixed random draw, so that loads, countdowns and closings fall on known updates.
 * Time moves just through Update. A rewarded video starts loading by itself and is replaced after
 * each show, while an interstitial has to be asked for. Showing hands the presenter a screen and a
 * close function, and the outcome comes back as events, which the tests compare as one ordered
 * list of strings. The last two tests cover reading the settings and keeping the application key
 * out of the log.
 */
#include "engine/ContentProblem.h"
#include "engine/platform/SimulatedAdNetwork.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/platform/FakePlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Engine::AdFormat;
using Engine::AdScreen;
using Engine::Reachability;

// Keeps what the network handed it and closes on request, like the game's house advertisement.
struct RecordingPresenter final : Engine::IAdPresenter {
    void ShowAd(const AdScreen& shown, std::function<void()> closeIt) override
    {
        // Keeps a pointer, not a copy: the network goes on advancing the same screen, so tests
        // read the current countdown through it. HideAd clears it, and a null pointer therefore
        // means that nothing is showing.
        screen = &shown;
        // Stays set after HideAd. Calling it is a request that the network may refuse.
        close = std::move(closeIt);
        ++shows;
    }
    void HideAd() override
    {
        screen = nullptr;
        ++hides;
    }
    const AdScreen* screen = nullptr;
    std::function<void()> close;
    int shows = 0;
    int hides = 0;
};

// Short round times, multiples of the quarter-second step used by Run, so each deadline falls
// exactly on an update.
Engine::AdSimulationSettings Timings()
{
    Engine::AdSimulationSettings settings;
    settings.loadSeconds = 1;
    settings.retrySeconds = 4;
    settings.rewardedSeconds = 10;
    settings.interstitialSeconds = 6;
    settings.interstitialCloseAfterSeconds = 2;
    settings.endCardSeconds = 3;
    settings.rewardName = "double";
    settings.rewardAmount = 2;
    return settings;
}

// A started network with a presenter and a log of every outcome event.
struct Network {
    Network()
    {
        ads.SetPresenter(&presenter);
        // Reads the member at each draw, so a test can change the luck of later loads halfway
        // through.
        ads.SetRandom([this] { return draw; });
        subscriptions += ads.OnRewardedVideoRewarded.Add([this](const Engine::AdReward& reward) {
            events.push_back("rewarded " + reward.placement + " " + reward.name + "x" + std::to_string(reward.amount));
        });
        subscriptions += ads.OnRewardedVideoClosed.Add([this] { events.push_back("rewarded closed"); });
        subscriptions += ads.OnRewardedVideoShowFailed.Add(
            [this](const Engine::AdError& error) { events.push_back("rewarded failed: " + error.description); });
        subscriptions += ads.OnRewardedVideoAvailabilityChanged.Add(
            [this](bool available) { events.push_back(available ? "available" : "unavailable"); });
        subscriptions += ads.OnInterstitialReady.Add([this] { events.push_back("interstitial ready"); });
        subscriptions += ads.OnInterstitialLoadFailed.Add([this](const Engine::AdError& error) {
            events.push_back("interstitial load failed: " + error.description);
        });
        subscriptions += ads.OnInterstitialShowFailed.Add(
            [this](const Engine::AdError& error) { events.push_back("interstitial failed: " + error.description); });
        subscriptions += ads.OnInterstitialClosed.Add([this] { events.push_back("interstitial closed"); });
        // Comes last, after the presenter and the handlers are in place, so no event of the first
        // load can be missed.
        ads.Initialize("secret-key");
    }
    void Run(double seconds, double step = 0.25)
    {
        // The small margin keeps rounding from adding an update. With steps of 0.1, ten additions
        // give 0.9999999999999999, which is still below 1 and would cause an eleventh. Run(1) with
        // the default step makes four updates.
        for (double t = 0; t < seconds - 1e-9; t += step)
            ads.Update(step);
    }

    // Declared before the network, which is built with it and consults it during updates.
    Engine::FakeReachability reachability;
    Engine::SimulatedAdNetwork ads { reachability, Timings() };
    RecordingPresenter presenter;
    double draw = 0.5;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the network and the event list its handlers
    // write to still exist.
    Engine::SubscriptionBag subscriptions;
};

TEST(SimulatedAdNetwork, RewardedVideoPaysOnlyWhenItsCountdownRanOut)
{
    Network net;
    EXPECT_FALSE(net.ads.IsRewardedVideoAvailable()) << "a video takes its load time";
    net.Run(1);
    ASSERT_TRUE(net.ads.IsRewardedVideoAvailable());

    net.ads.ShowRewardedVideo("Level_Win_DoubleReward");
    ASSERT_NE(net.presenter.screen, nullptr);
    EXPECT_EQ(net.presenter.screen->format, AdFormat::RewardedVideo);
    EXPECT_FALSE(net.ads.IsRewardedVideoAvailable()) << "the shown video is used up";
    // One update short of the ten seconds: 39 steps of 0.25. No reward may be reported yet, so the
    // events still end with the show.
    net.Run(9.75);
    EXPECT_DOUBLE_EQ(net.presenter.screen->Remaining(), 0.25);
    EXPECT_EQ(net.events, (std::vector<std::string> { "available", "unavailable" }));

    net.Run(0.25);
    // The countdown has reached zero, so closing pays. The order matters to a game: reward first,
    // then closed, and the next video is announced after both, although its one-second load ended
    // long before.
    net.presenter.close();
    EXPECT_EQ(net.presenter.hides, 1);
    EXPECT_EQ(net.events,
        (std::vector<std::string> {
            "available", "unavailable", "rewarded Level_Win_DoubleReward doublex2", "rewarded closed", "available" }))
        << "the next video loaded while this one played";
}

TEST(SimulatedAdNetwork, EarlyCloseForfeitsAndAFinishedAdClosesByItself)
{
    Network early;
    early.Run(1);
    early.ads.ShowRewardedVideo("Lobby_Shop_BuyItem");
    // Half of the ten seconds, so closing is allowed but earns nothing.
    early.Run(5);
    early.presenter.close();
    EXPECT_EQ(early.events, (std::vector<std::string> { "available", "unavailable", "rewarded closed", "available" }));
    // Runs well past the point where the countdown would have ended, to catch a reward that is
    // merely late.
    early.Run(20);
    EXPECT_EQ(early.events.size(), 4u) << "a reward never arrives after the close";

    Network late;
    late.Run(1);
    late.ads.ShowRewardedVideo("Level_Lose_Repeat");
    // Ten seconds of video and three of end card make 13. At 12.75 the advertisement is still up;
    // the next update takes it down without a call to close.
    late.Run(12.75);
    EXPECT_NE(late.presenter.screen, nullptr) << "the end card waits for the close button";
    late.Run(0.25);
    EXPECT_EQ(late.presenter.screen, nullptr);
    // Checked access throws if the list is too short, which fails the test instead of reading past
    // the end.
    EXPECT_EQ(late.events.at(2), "rewarded Level_Lose_Repeat doublex2");
    EXPECT_EQ(late.events.at(3), "rewarded closed");
}

TEST(SimulatedAdNetwork, OfflineNothingLoadsAndShowsFailAtOnce)
{
    Network net;
    net.reachability.reachability = Reachability::NotReachable;
    // Asked for while offline, the request is kept, not failed: thirty seconds bring no
    // load-failed event, and the interstitial arrives once the network is back.
    net.ads.LoadInterstitial();
    net.Run(30);
    EXPECT_FALSE(net.ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(net.ads.IsInterstitialReady());
    net.ads.ShowRewardedVideo("Level_Win_DoubleReward");
    net.ads.ShowInterstitial("Level_Exit");
    // A refused show never reaches the presenter; the caller learns of it from the failure event,
    // raised within the call.
    EXPECT_EQ(net.presenter.shows, 0);
    EXPECT_EQ(net.events,
        (std::vector<std::string> {
            "rewarded failed: no rewarded video is loaded", "interstitial failed: no interstitial is loaded" }));

    // Back online, the loads that waited go on; a loaded video is unavailable while offline.
    net.reachability.reachability = Reachability::ViaLocalNetwork;
    net.Run(1);
    EXPECT_TRUE(net.ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(net.ads.IsInterstitialReady());
    net.reachability.reachability = Reachability::NotReachable;
    // One update is enough for the network to notice the lost connection and report the change.
    net.Run(0.25);
    EXPECT_FALSE(net.ads.IsRewardedVideoAvailable());
    EXPECT_EQ(net.events.back(), "unavailable");
}

TEST(SimulatedAdNetwork, InterstitialClosesOnlyAfterItsCloseButtonAppears)
{
    Network net;
    net.ads.LoadInterstitial();
    net.Run(1);
    ASSERT_TRUE(net.ads.IsInterstitialReady());
    net.ads.ShowInterstitial("Level_Exit");
    // One second in, with the close button due at two, so the request below must leave the screen
    // in place. The same close function works a second later.
    net.Run(1);
    EXPECT_FALSE(net.presenter.screen->CanClose());
    net.presenter.close();
    EXPECT_NE(net.presenter.screen, nullptr) << "refused before the close button shows";
    net.Run(1);
    net.presenter.close();
    EXPECT_EQ(net.presenter.screen, nullptr);
    // Negative indexing from the end looks at the last two events, so the test doesn't depend on
    // what came before them.
    EXPECT_EQ(net.events.end()[-2], "interstitial closed");
    EXPECT_EQ(net.events.back(), "available") << "rewarded videos wait while an interstitial shows";
    EXPECT_FALSE(net.ads.IsInterstitialReady()) << "the next one must be asked for";
}

TEST(SimulatedAdNetwork, LoadsWithoutFillRetryAfterTheirWait)
{
    Network net;
    // A load fills when the draw is below the fill rate: 0.99 against 0.5 fails, and 0.1 later
    // succeeds.
    net.draw = 0.99;
    // Applied before the first update, so the loads already under way are judged by the new fill
    // rate.
    net.ads.Configure([] {
        auto settings = Timings();
        settings.fillRate = 0.5;
        return settings;
    }());
    net.ads.LoadInterstitial();
    net.Run(1);
    // The rewarded video failed to fill as well, but raises no event for it; its retry is what the
    // rest of the test follows.
    EXPECT_EQ(net.events, (std::vector<std::string> { "interstitial load failed: no fill" }));
    net.draw = 0.1;
    net.Run(3.75);
    EXPECT_FALSE(net.ads.IsRewardedVideoAvailable()) << "the retry waits its four seconds";
    // The failure came at 1 s and the video is there at 5 s: the four seconds are the whole wait,
    // with no further load second on top.
    net.Run(0.25);
    EXPECT_TRUE(net.ads.IsRewardedVideoAvailable());
}

TEST(SimulatedAdNetwork, PausedCountdownStandsStillAndAGonePresenterEndsTheShow)
{
    Network net;
    net.Run(1);
    net.ads.ShowRewardedVideo("Level_Win_DoubleReward");
    net.ads.SetPaused(true);
    net.Run(30);
    // Updates keep arriving during the pause, 120 of them, yet none may count towards the reward.
    EXPECT_DOUBLE_EQ(net.presenter.screen->elapsed, 0);
    net.ads.SetPaused(false);
    net.Run(2);
    // Taking the presenter away ends the show like an early close: the old presenter is told to
    // hide, and two of ten seconds earn no reward.
    net.ads.SetPresenter(nullptr);
    EXPECT_EQ(net.presenter.hides, 1);
    EXPECT_EQ(net.events, (std::vector<std::string> { "available", "unavailable", "rewarded closed", "available" }));
    // A video is loaded, as the last event says, so this failure is about the missing presenter
    // and has its own message.
    net.ads.ShowRewardedVideo("Level_Win_DoubleReward");
    EXPECT_EQ(net.events.back(), "rewarded failed: nothing can draw the advertisement");
}

TEST(SimulatedAdNetwork, SettingsKeepTheirDefaultsForValuesOutOfRange)
{
    Engine::LogCapture log;
    // One good value, four out of range and one unknown key. A bad value falls back to its default
    // alone, without spoiling the good one beside it.
    auto json = Engine::Json::parse(
        R"({"loadSeconds":0.5,"fillRate":1.5,"rewardedSeconds":-1,"endCardSeconds":9999,"rewardAmount":0,"colour":1})");
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    auto settings
        = Engine::AdSimulationSettings::Read(Engine::JsonReader(json, "settings/AdNetworkSimulation.json", problems));
    Engine::AdSimulationSettings defaults;
    EXPECT_DOUBLE_EQ(settings.loadSeconds, 0.5);
    EXPECT_DOUBLE_EQ(settings.fillRate, defaults.fillRate);
    EXPECT_DOUBLE_EQ(settings.rewardedSeconds, defaults.rewardedSeconds);
    EXPECT_DOUBLE_EQ(settings.endCardSeconds, defaults.endCardSeconds);
    EXPECT_EQ(settings.rewardAmount, defaults.rewardAmount);
    // Four rejected values plus the unknown key make five warnings, each naming the file.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "AdNetworkSimulation.json"), 5);
    EXPECT_TRUE(log.Contains("colour"));
}

TEST(SimulatedAdNetwork, TheApplicationKeyIsNeverLogged)
{
    // Created before the network, because the key is handed over in its constructor and a line
    // logged there has to be caught too.
    Engine::LogCapture log;
    Network net;
    net.Run(1);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("secret-key"), std::string::npos) << line.text;
}

}
