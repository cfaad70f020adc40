/*
 * Asks for the consent and rating prompts and follows them from the window request to the callback
 * and the stored flag. FakeWindows keeps the open requests, and a test ends one with Close or
 * Submit in place of the player. To show that an answer lasts, a test drops what was not flushed,
 * restarts the game and asks again.
 */
#include "services/MGDPR.h"
#include "services/MRateUs.h"

#include "tests/services/helpers/FakeWindows.h"
#include "tests/services/helpers/ServicesHost.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using MyGame::Services::GDPRWindowData;
using MyGame::Services::MGDPR;
using MyGame::Services::MRateUs;

// opened refers to a list inside game, so game has to be declared before it.
struct Prompts : ::testing::Test {
    TestHelpers::ServicesHost game;
    TestHelpers::FakeWindows windows;
    Engine::LogCapture log;
    std::vector<std::string>& opened = game.host.platform.urlOpener.opened;

    // A restart's effect on the models, with the store as the last flush left it.
    void Restart() { game.core->RestartGame(false); }
};

TEST_F(Prompts, ConsentIsAskedOnceAndClosingTheWindowGivesIt)
{
    int completed = 0;
    MGDPR::Instance().Handle([&] { ++completed; });
    ASSERT_EQ(windows.requests.size(), 1u);
    EXPECT_EQ(windows.requests[0].name, "GDPRWindow");
    // The pointer form of any_cast gives null for another type instead of throwing. data points
    // into the request, which Close takes off the list, so it must not be used after that.
    const auto* data = std::any_cast<GDPRWindowData>(&windows.requests[0].options.Data());
    ASSERT_NE(data, nullptr);
    data->PrivacyPolicyAction();
    data->TermsOfUseAction();
    EXPECT_EQ(opened, (std::vector<std::string> { "https://example.org/privacy", "https://example.org/terms" }));
    // Following the links is no answer: neither the callback nor the consent may come before the
    // window closes.
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(MGDPR::Instance().IsApply());

    windows.Close();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(MGDPR::Instance().IsApply());
    game.store.DropUnflushed();
    EXPECT_EQ(game.store.Get("gdpr"), R"({"Applied":true})") << "stored with a flush";

    Restart();
    MGDPR::Instance().Handle([&] { ++completed; });
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(windows.requests.empty()) << "never asked again";
}

TEST_F(Prompts, RateUsClosedWithoutSubmitAsksAgainLater)
{
    std::vector<bool> results;
    auto record = [&](bool result) { results.push_back(result); };
    MRateUs::Instance().Handle(record);
    ASSERT_EQ(windows.requests.size(), 1u);
    EXPECT_EQ(windows.requests[0].name, "RateUsWindow");
    windows.Close();
    EXPECT_EQ(results, std::vector<bool> { false });
    EXPECT_FALSE(MRateUs::Instance().IsRate());
    EXPECT_TRUE(opened.empty());

    MRateUs::Instance().Handle(record);
    // One and not two, because closing removed the first request.
    EXPECT_EQ(windows.requests.size(), 1u);
}

TEST_F(Prompts, RateUsSubmitOpensTheStoreOnceAndForAll)
{
    std::vector<bool> results;
    auto record = [&](bool result) { results.push_back(result); };
    MRateUs::Instance().Handle(record);
    windows.Submit();
    EXPECT_EQ(opened, std::vector<std::string> { "https://example.org/store" });
    // The callback's value does not tell whether the player rated; the stored flag does.
    EXPECT_EQ(results, std::vector<bool> { false }) << "false on every path";
    game.store.DropUnflushed();
    EXPECT_EQ(game.store.Get("rateus"), R"({"Rated":true})") << "stored with a flush";

    Restart();
    MRateUs::Instance().Handle(record);
    EXPECT_TRUE(windows.requests.empty());
    EXPECT_EQ(results, (std::vector<bool> { false, false }));
}

TEST_F(Prompts, TheFirstSkippableRequestOfARunOnlyCallsBack)
{
    int asked = 0;
    std::vector<bool> results;
    auto isShow = [&] {
        ++asked;
        return true;
    };
    auto record = [&](bool result) { results.push_back(result); };

    MRateUs::Instance().Handle(isShow, record, true);
    // The skipped request does not even evaluate isShow, yet it calls back with false so that the
    // caller can go on.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(results, std::vector<bool> { false });
    EXPECT_TRUE(windows.requests.empty());

    MRateUs::Instance().Handle(isShow, record, true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(windows.requests.size(), 1u);
    windows.Close();

    MRateUs::Instance().Handle([] { return false; }, record);
    EXPECT_TRUE(windows.requests.empty());
    // Three false results: the skipped request, the closed window and the refusing condition.
    EXPECT_EQ(results, (std::vector<bool> { false, false, false }));

    Restart();
    // Nothing was submitted before, so the missing window comes from the skip and not from a
    // stored rating.
    MRateUs::Instance().Handle(isShow, record, true);
    EXPECT_TRUE(windows.requests.empty()) << "a restart starts a new run";
}

TEST_F(Prompts, WithoutAWindowsManagerNothingIsStoredAndTheCallerGoesOn)
{
    TestHelpers::FakeWindows* none = nullptr;
    Zembra::Main::Windows::IWindowsManager::SetInstance(none);
    int completed = 0;
    MGDPR::Instance().Handle([&] { ++completed; });
    // Starts as true so that false proves the callback ran.
    bool rated = true;
    MRateUs::Instance().Handle([&](bool result) { rated = result; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(rated);
    EXPECT_FALSE(MGDPR::Instance().IsApply());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no windows manager"), 2);
    Zembra::Main::Windows::IWindowsManager::SetInstance(&windows);
}

}
