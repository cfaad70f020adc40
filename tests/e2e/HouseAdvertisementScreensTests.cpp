/*
 * Checks the wording and the look of the house advertisement that the simulated network plays.
 * Both tests go through one stage, which configures the network, picks the language, makes the
 * advertising object and starts a show, leaving the world stopped while the advertisement is up.
 * One test measures the canvas texts for both formats in all listed locales. The other hands the
 * headless world to an SDL backend, which draws it into a PNG.
 */
#include "economy/AdNetworkBehaviour.h"
#include "economy/AdvertisingInstaller.h"
#include "economy/HouseAdvertisement.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TtfTextMeasurer.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Text.h"
#include "services/StringsManager.h"
#include "tests/e2e/helpers/WindowStage.h"
#include "windows/TextFitter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

using MyGame::Economy::AdNetworkBehaviour;

// The house advertisement of a rewarded video half way through its countdown, in a
// headless world that plays the simulated network.
struct AdScreenStage {
    // The order matters: the network settings and the language come before the advertising object,
    // and the show is requested after 20 frames, which cover the 0.1 second load if a frame lasts
    // at least 5 ms. The 150 frames that follow must stay below the 6 seconds of the shorter
    // format, so under 40 ms each.
    explicit AdScreenStage(const std::string& locale, Engine::AdFormat format = Engine::AdFormat::RewardedVideo)
    {
        Engine::AdSimulationSettings settings;
        settings.loadSeconds = 0.1;
        settings.rewardedSeconds = 15;
        settings.interstitialSeconds = 6;
        network.Configure(settings);
        MyGame::Services::StringsManager::Instance().ChangeLanguage(locale);
        MyGame::Economy::MakeAdvertisingObject(host.world);
        host.driver.Step(20);
        AdNetworkBehaviour& ads = *AdNetworkBehaviour::Instance();
        if (format == Engine::AdFormat::RewardedVideo)
            ads.ShowRewardedVideo([](bool) {}, "Level_Win_DoubleReward");
        else
            ads.ShowInterstitial([](bool) {}, "Level_Exit");
        host.driver.Step(150);
    }
    Engine::GameObject* Canvas() { return host.world.FindObject(MyGame::Economy::HouseAdvertisement::CanvasName); }

    // Declaration order is construction order: the network takes the reachability and the host
    // takes the network, so neither may move up. Destruction runs the other way round.
    Engine::FakeReachability reachability;
    Engine::SimulatedAdNetwork network { reachability };
    Engine::Headless host { network };
};

TEST(HouseAdvertisementScreens, TextsFitInEveryLocale)
{
    // Lives through all the stages below, so that fitting is judged with TTF font measurements.
    Engine::ScopedTtfMeasurement fonts;
    for (auto format : { Engine::AdFormat::RewardedVideo, Engine::AdFormat::Interstitial })
        for (const std::string& locale : TestHelpers::Locales()) {
            SCOPED_TRACE(locale);
            AdScreenStage stage(locale, format);
            Engine::GameObject* canvas = stage.Canvas();
            ASSERT_NE(canvas, nullptr);
            for (const Engine::Text* text : canvas->GetComponentsInChildren<Engine::Text>()) {
                EXPECT_FALSE(text->GetText().empty()) << text->GetGameObject().GetName();
                // A text still holding "str_" counts as an unresolved key, which the check for
                // emptiness would let pass.
                EXPECT_EQ(text->GetText().find("str_"), std::string::npos) << text->GetText();
                EXPECT_TRUE(text->FitsRect()) << text->GetGameObject().GetName() << " \"" << text->GetText() << "\"";
                // A text can fit its rectangle and still have a word split over two lines, hence
                // the separate check.
                EXPECT_FALSE(Zembra::Main::Windows::TextFitter::BreaksInsideWord(*text)) << text->GetText();
            }
        }
}

// Written to the build folder; with TURNUP_UPDATE_SCREENS=1 also to docs/screens/ in
// English and Russian.
TEST(HouseAdvertisementScreens, Screenshots)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    namespace fs = std::filesystem;
    fs::path out = fs::path(TURNUP_BINARY_DIR) / "screens";
    fs::create_directories(out);
    const char* update = std::getenv("TURNUP_UPDATE_SCREENS");
    // The pointer is tested first because getenv returns null for an unset variable; values other
    // than exactly "1" leave docs untouched.
    bool keep = update && std::string(update) == "1";
    // Goes from the assets folder to its sibling: /x/assets gives /x/docs/screens. A trailing
    // slash on the assets path would make parent_path stop at /x/assets.
    fs::path docs = fs::path(TURNUP_ASSETS_DIR).parent_path() / "docs" / "screens";
    auto backend = Engine::SdlBackend::Create({ 1080, 1920, "Turnup", false });
    ASSERT_NE(backend, nullptr);
    for (const char* locale : { "en", "ru" }) {
        std::string file = Engine::Str("HouseAdvertisement-", locale, "-1080x1920.png");
        SCOPED_TRACE(file);
        AdScreenStage stage(locale);
        auto frame = backend->CaptureFrame(stage.host.world);
        ASSERT_TRUE(frame.has_value());
        std::set<std::uint32_t> colours(frame->argb.begin(), frame->argb.end());
        EXPECT_GT(colours.size(), 500u) << "the frame is nearly blank";
        EXPECT_TRUE(Engine::SavePng(*frame, (out / file).string()));
        if (keep) {
            EXPECT_TRUE(Engine::SavePng(*frame, (docs / file).string()));
        }
    }
}

}
