// The lobby as a returning player sees it, drawn by the SDL backend on phone shapes: the home
// tab and the shop tab, in English and Russian. Written to the build folder; with
// TURNUP_UPDATE_SCREENS=1 also to docs/screens/.
#include "app/GameScenes.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/StaticVariables.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/FakePlatform.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "lobby/ShopBehaviour.h"
#include "lobby/TabsController.h"
#include "services/StringsManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

// Each of the four runs, two heights times two locales, builds its own backend, clock, platform,
// world and save store. With two tabs captured per run, a full pass writes eight PNG files.
TEST(LobbyScreens, HomeAndShopOnPhoneShapes)
{
    // Comes before the first Create call, so that the backends below open on offscreen drivers.
    Engine::SdlBackend::UseOffscreenDrivers();
    namespace fs = std::filesystem;
    fs::path out = fs::path(TURNUP_BINARY_DIR) / "screens";
    fs::create_directories(out);
    const char* update = std::getenv("TURNUP_UPDATE_SCREENS");
    // getenv gives null for an unset variable, so the pointer is tested before a string is made
    // from it; a value other than exactly "1" leaves docs/screens/ untouched.
    bool keep = update && std::string(update) == "1";
    fs::path docs = fs::path(TURNUP_ASSETS_DIR).parent_path() / "docs" / "screens";
    for (int height : { 1920, 2520 })
        for (const char* locale : { "en", "ru" }) {
            SCOPED_TRACE(Engine::Str(locale, " 1080x", height));
            Engine::LogCapture quiet;
            auto backend = Engine::SdlBackend::Create({ 1080, height, "Turnup", false, 0, 0 });
            ASSERT_NE(backend, nullptr);
            Engine::FakeWallClock clock;
            Engine::FakePlatform platform;
            Engine::World world(*backend, clock, platform.View());
            // The Instance() and SetStore calls below act on the current world. The scope is
            // declared after the world, so it ends first.
            Engine::World::Scope current(world);
            Engine::FrameDriver driver(world, clock);
            // An empty store in memory, put in place before the game is installed and its loader
            // runs, so the run does not depend on earlier saves.
            MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>());
            MyGame::App::InstallGame(world);
            world.LoadScene(MyGame::Core::StaticVariables::Loader);
            // The start-up scene makes the core and the models, then opens the lobby.
            driver.StepUntil([&] { return world.GetActiveSceneName() == MyGame::Core::StaticVariables::Lobby; }, 1200);
            // The lobby is loaded a second time so that its scene is built with the language
            // already chosen.
            MyGame::Services::StringsManager::Instance().ChangeLanguage(locale);
            world.LoadScene(MyGame::Core::StaticVariables::Lobby);
            driver.RunFor(3.0);
            auto* tabs = world.FindComponent<MyGame::Lobby::TabsController>();
            ASSERT_NE(tabs, nullptr);
            // Home has to come first: it is what the freshly loaded lobby shows, and nothing in
            // the loop switches back from the shop.
            for (const char* tab : { "Home", "Shop" }) {
                if (std::string(tab) == "Shop") {
                    tabs->ShowShop(false);
                    driver.RunFor(1.0);
                    auto* shop = world.FindComponent<MyGame::Lobby::ShopBehaviour>();
                    ASSERT_NE(shop, nullptr);
                    EXPECT_GE(shop->Cells().size(), 2u) << "the shop shows the catalogue";
                }
                auto frame = backend->CaptureFrame(world);
                ASSERT_TRUE(frame.has_value());
                // Counts distinct pixel values: a frame of one flat colour would give 1, far below
                // the 500 a drawn screen must exceed.
                std::set<std::uint32_t> colours(frame->argb.begin(), frame->argb.end());
                EXPECT_GT(colours.size(), 500u) << "the frame is nearly blank";
                std::string file = Engine::Str("Lobby", tab, "-", locale, "-1080x", height, ".png");
                EXPECT_TRUE(Engine::SavePng(*frame, (out / file).string()));
                if (keep) {
                    EXPECT_TRUE(Engine::SavePng(*frame, (docs / file).string()));
                }
            }
            // Runs after both tabs were visited. A text that still contains "str_" shows a string
            // key instead of its translation.
            for (const Engine::Text* text : world.FindComponents<Engine::Text>())
                EXPECT_EQ(text->GetText().find("str_"), std::string::npos) << text->GetGameObject().GetName();
        }
}

}
