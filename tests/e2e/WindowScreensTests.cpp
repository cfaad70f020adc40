#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TtfTextMeasurer.h"
#include "engine/platform/FakePlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "services/StringsManager.h"
#include "tests/e2e/helpers/WindowStage.h"
#include "windows/TextFitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using TestHelpers::GameWindows;
using TestHelpers::WindowStage;

struct ScreenShape {
    int width;
    int height;
    Engine::SafeAreaInsets insets;
};

// Phones from 9:16 to 9:21 with a notch, a small phone and a wide desktop window.
const ScreenShape Shapes[] = {
    { 1080, 1920, {} },
    { 1080, 2520, { 110, 70, 0, 0 } },
    { 720, 1280, { 40, 0, 0, 0 } },
    { 1920, 1080, {} },
    { 900, 700, {} },
};

std::string Describe(const Engine::Text& text)
{
    return Engine::Str(text.GetGameObject().GetName(), " \"", text.GetText(), "\" at ", text.GetUsedFontSize());
}

// Every text shows whole with its words whole, every button is a comfortable finger and
// the whole window lies inside the safe area.
void CheckWindow(const Zembra::Main::Windows::BaseWindow& window, const Engine::Screen& screen)
{
    const Engine::GameObject& root = window.GetGameObject();
    for (const Engine::Text* text : root.GetComponentsInChildren<Engine::Text>()) {
        if (text->GetText().empty())
            continue;
        EXPECT_TRUE(text->FitsRect()) << Describe(*text) << " is clipped: " << text->GetMeasuredSize().x << " x "
                                      << text->GetMeasuredSize().y;
        EXPECT_FALSE(Zembra::Main::Windows::TextFitter::BreaksInsideWord(*text)) << Describe(*text) << " cuts a word";
    }
    for (const Engine::Button* button : root.GetComponentsInChildren<Engine::Button>()) {
        const auto* rect = button->GetGameObject().GetComponent<Engine::RectTransform>();
        Engine::Vector2 size = rect->GetSize();
        EXPECT_GE(std::min(size.x, size.y), 126)
            << button->GetGameObject().GetName() << " is " << size.x << " x " << size.y;
    }
    Engine::Rect safe = screen.GetSafeArea();
    for (const Engine::Graphic* graphic : root.GetComponentsInChildren<Engine::Graphic>()) {
        Engine::Rect box = graphic->GetRectTransform()->GetScreenRect();
        const float slack = 1;
        EXPECT_TRUE(box.x >= safe.x - slack && box.y >= safe.y - slack
            && box.x + box.width <= safe.x + safe.width + slack && box.y + box.height <= safe.y + safe.height + slack)
            << graphic->GetGameObject().GetName() << " reaches out of the safe area";
    }
}

TEST(WindowScreens, EveryWindowFitsEveryScreenInEveryLocale)
{
    Engine::ScopedTtfMeasurement fonts;
    for (const auto& game : GameWindows())
        for (const ScreenShape& shape : Shapes) {
            SCOPED_TRACE(Engine::Str(game.name, " at ", shape.width, "x", shape.height));
            Engine::Headless host;
            Engine::TextMeasurement::Set(&fonts.Measurer());
            host.world.GetScreen().SetSize(shape.width, shape.height);
            host.world.GetScreen().SetSafeAreaInsets(shape.insets);
            WindowStage stage(host.world, host.driver, game, "en");
            auto* window = stage.Open();
            ASSERT_NE(window, nullptr);
            for (const std::string& locale : TestHelpers::Locales()) {
                SCOPED_TRACE(locale);
                MyGame::Services::StringsManager::Instance().ChangeLanguage(locale);
                host.driver.Step(2);
                CheckWindow(*window, host.world.GetScreen());
            }
        }
}

// Screenshots through the offscreen software renderer, written to the build folder. A
// plain run takes one (the blurred backdrop costs seconds per frame under the
// sanitizers); TURNUP_UPDATE_SCREENS=1 takes every window in English and Russian on a
// 9:16 and a 9:21 phone and keeps them in docs/screens/ as well, to be looked at.
TEST(WindowScreens, ScreenshotsOfEveryWindow)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    namespace fs = std::filesystem;
    fs::path out = fs::path(TURNUP_BINARY_DIR) / "screens";
    fs::create_directories(out);
    const char* update = std::getenv("TURNUP_UPDATE_SCREENS");
    bool keep = update && std::string(update) == "1";
    fs::path docs = fs::path(TURNUP_ASSETS_DIR).parent_path() / "docs" / "screens";
    if (keep)
        fs::create_directories(docs);
    std::vector<const char*> locales { "en" };
    std::vector<ScreenShape> shapes { Shapes[0] };
    std::vector<TestHelpers::GameWindow> windows { GameWindows().front() };
    if (keep) {
        locales.push_back("ru");
        shapes.push_back(Shapes[1]);
        windows = GameWindows();
    }
    for (const ScreenShape& shape : shapes) {
        // The window draws the one frame that is kept, and meanwhile is the render device
        // of the blur and measures the texts; the frames before it run headless, undrawn.
        auto backend = Engine::SdlBackend::Create({ shape.width, shape.height, "Turnup", false });
        ASSERT_NE(backend, nullptr);
        for (const auto& game : windows)
            for (const char* locale : locales) {
                std::string file = Engine::Str(game.name, "-", locale, "-", shape.width, "x", shape.height, ".png");
                SCOPED_TRACE(file);
                Engine::Headless host;
                host.world.GetScreen().SetSize(shape.width, shape.height);
                host.world.GetScreen().SetSafeAreaInsets(shape.insets);
                WindowStage stage(host.world, host.driver, game, locale);
                ASSERT_NE(stage.Open(), nullptr);
                auto frame = backend->CaptureFrame(host.world);
                ASSERT_TRUE(frame.has_value());
                EXPECT_EQ(frame->width, shape.width);
                EXPECT_EQ(frame->height, shape.height);
                std::set<std::uint32_t> colours(frame->argb.begin(), frame->argb.end());
                EXPECT_GT(colours.size(), 500u) << "the frame is nearly blank";
                EXPECT_TRUE(Engine::SavePng(*frame, (out / file).string()));
                if (keep) {
                    EXPECT_TRUE(Engine::SavePng(*frame, (docs / file).string()));
                }
            }
    }
}

}
