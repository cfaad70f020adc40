/*
 * Exercises the component that puts a localized text into the text widget on its own object, both
 * when the object starts and when the locale changes. The fixture writes a two-locale table into
 * temporary assets, sets the resource root again and selects en. Make then builds one object per
 * call, and a step of the headless driver gives its components their first frame. ChangeLanguage
 * refills the widgets straight away, with no further step between the switch and the check.
 */
#include "services/LocaleLoader.h"

#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/ui/Text.h"
#include "services/StringsManager.h"
#include "tests/services/helpers/TempAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MyGame::Services::LocaleLoader;
using MyGame::Services::StringsManager;

struct Loaders : ::testing::Test {
    TestHelpers::TempAssets assets;
    Engine::LogCapture log;
    Engine::Headless host;

    Loaders()
    {
        assets.Write("settings/Strings.json", R"({"locales": ["en", "de"]})");
        assets.Write("strings/en.json", R"({"level": "Level {0}", "play": "Play"})");
        assets.Write("strings/de.json", R"({"level": "Stufe {0}", "play": "Spielen"})");
        // The root keeps its value. Setting it again after the writes and before the first lookup
        // makes the table come from the files just written.
        Engine::Resources::SetRoot(Engine::Resources::Root());
        StringsManager::Instance().ChangeLanguage("en");
    }
    // The key also names the object. Leaving the parameters out is not the same as passing an
    // empty list: "Level {0}" then shows as "Level ".
    Engine::Text& Make(const std::string& key, std::optional<std::vector<std::string>> parameters = std::nullopt)
    {
        Engine::GameObject& object = host.world.CreateObject(key);
        Engine::Text& text = object.AddComponent<Engine::Text>();
        object.AddComponent<LocaleLoader>(key, std::move(parameters));
        return text;
    }
};

TEST_F(Loaders, FillTheirWidgetOnStartAndAgainOnEveryLocaleChange)
{
    Engine::Text& withParameter = Make("level", std::vector<std::string> { "7" });
    Engine::Text& withoutParameters = Make("level");
    Engine::Text& plain = Make("play");
    host.driver.Step();
    EXPECT_EQ(withParameter.GetText(), "Level 7");
    EXPECT_EQ(withoutParameters.GetText(), "Level ");
    EXPECT_EQ(plain.GetText(), "Play");
    std::string setByCode = StringsManager::Get("play");

    StringsManager::Instance().ChangeLanguage("de");
    EXPECT_EQ(withParameter.GetText(), "Stufe 7");
    EXPECT_EQ(withoutParameters.GetText(), "Stufe ");
    EXPECT_EQ(plain.GetText(), "Spielen");
    EXPECT_EQ(setByCode, "Play") << "texts taken with Get keep their language until taken again";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(Loaders, FillReplacesTheKeyAndParameters)
{
    Engine::Text& text = Make("play");
    host.driver.Step();
    auto* loader = text.GetGameObject().GetComponent<LocaleLoader>();
    loader->Fill("level", std::vector<std::string> { "12" });
    EXPECT_EQ(text.GetText(), "Level 12");
    // The parameters are replaced even though the key is not, so "level" is now filled with 13.
    loader->Fill("", std::vector<std::string> { "13" });
    EXPECT_EQ(text.GetText(), "Level 13") << "an empty key keeps the key";
    StringsManager::Instance().ChangeLanguage("de");
    EXPECT_EQ(text.GetText(), "Stufe 13");
}

// Fill works before the first step, and the start that follows must not bring back the
// constructor's "play". After Destroy, one locale change comes before the next step and one after
// it, covering both moments.
TEST_F(Loaders, FilledBeforeItsFirstFrameAndGoneBeforeALocaleChange)
{
    Engine::Text& text = Make("play");
    text.GetGameObject().GetComponent<LocaleLoader>()->Fill("level", std::vector<std::string> { "1" });
    EXPECT_EQ(text.GetText(), "Level 1");
    host.driver.Step();
    EXPECT_EQ(text.GetText(), "Level 1");

    text.GetGameObject().Destroy();
    StringsManager::Instance().ChangeLanguage("de");
    host.driver.Step();
    StringsManager::Instance().ChangeLanguage("en");
}

TEST_F(Loaders, WithoutAWidgetSaySoOnce)
{
    host.world.CreateObject("bare").AddComponent<LocaleLoader>("play");
    host.driver.Step();
    StringsManager::Instance().ChangeLanguage("de");
    // Both the start and the locale change find no widget, yet one warning is expected in total.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "LocaleLoader on bare: the object has no text widget"), 1);
}

}
