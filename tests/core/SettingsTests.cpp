/*
 * Loads GlobalSettings from its JSON file inside a headless host and checks the values, the single
 * read and the fallback to defaults. The first call of Instance() does the loading, so a test puts
 * its SettingsFolder and LogCapture in place before that call. Later calls give back the same
 * object, whatever has happened to the file since.
 */
#include "core/settings/GlobalSettings.h"

#include "core/settings/Config.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "tests/core/helpers/SettingsFolder.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

namespace {

using MyGame::Core::Config;
using MyGame::Core::GlobalSettings;

TEST(GlobalSettings, TheAuthoredFileHoldsOurAddressesAndBuildSwitches)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    // Capturing starts before Instance(), since the warnings of a load are written during that
    // call and would otherwise be missed.
    Engine::LogCapture log;
    const GlobalSettings& settings = GlobalSettings::Instance();
    EXPECT_EQ(log.Lines().size(), 0u) << "the authored file loads without a warning";
    for (const std::string& url : { settings.TermsOfUseLink(), settings.PrivacyPolicyLink(), settings.GetStoreURL(),
             settings.GetAppleStoreURL(), settings.GetWindowsStoreURL() }) {
        EXPECT_TRUE(Engine::IsWebAddress(url)) << url;
        // The slash after the host name matters: without it, a longer host name that merely starts
        // the same way would pass too.
        EXPECT_TRUE(url.starts_with("https://turnup.example/")) << url;
    }
    EXPECT_TRUE(Config::Instance().logEnabled);
    EXPECT_TRUE(Config::Instance().debugComponentsEnabled);
    EXPECT_FALSE(Config::Instance().connectionServerEnabled) << "the game has no server of its own";
    // Compares addresses, not values: both ways in must lead to one Config object, so that they
    // cannot drift apart.
    EXPECT_EQ(&Config::Instance(), &settings.Config());
}

TEST(GlobalSettings, IsLoadedOnceAndKeepsItsValues)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    TestHelpers::SettingsFolder folder;
    folder.Write("GlobalSettings", R"({"termsOfUse": "https://turnup.example/first"})");
    const GlobalSettings& first = GlobalSettings::Instance();
    EXPECT_EQ(first.TermsOfUseLink(), "https://turnup.example/first");

    // Changing the file under a running game changes nothing: the asset was read once.
    std::string path = Engine::Resources::PathOf(Engine::Resources::SettingsFile("GlobalSettings"));
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // new text is on disk before Instance() is called again.
    std::ofstream(path) << R"({"termsOfUse": "https://turnup.example/second"})";
    const GlobalSettings& again = GlobalSettings::Instance();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.TermsOfUseLink(), "https://turnup.example/first");
}

TEST(GlobalSettings, BadFilesWarnOnceAndKeepTheDefaults)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    struct Case {
        const char* name;
        const char* text; // nullptr: no file at all
        const char* warning;
    };
    // Each warning names the file, then the JSON path of the bad value ("/" is the root), then the
    // problem. A missing file and unparsable text have no path to name.
    const Case cases[] = {
        { "missing file", nullptr, "settings/GlobalSettings.json: file not found" },
        { "not JSON", "{ \"termsOfUse\": ", "settings/GlobalSettings.json: not valid JSON" },
        { "not an object", "[1, 2]", "settings/GlobalSettings.json: /: expected an object" },
        { "wrong type of a text", R"({"termsOfUse": 5})",
            "settings/GlobalSettings.json: /termsOfUse: expected a text" },
        { "wrong type in the config", R"({"config": {"logEnabled": "yes"}})",
            "settings/GlobalSettings.json: /config/logEnabled: expected true or false" },
        { "config not an object", R"({"config": true})", "settings/GlobalSettings.json: /config: expected an object" },
        { "unknown key", R"({"termsOfUse": "https://turnup.example/t", "termsOfUsee": "x"})",
            "settings/GlobalSettings.json: /termsOfUsee: unknown key" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each pass, so no file is carried over from the case before. Every pass
        // expects its own warning, which means that Instance() has to load again each time.
        TestHelpers::SettingsFolder folder;
        if (c.text)
            folder.Write("GlobalSettings", c.text);
        Engine::LogCapture log;
        const GlobalSettings& settings = GlobalSettings::Instance();
        // One line in total, and the next check finds the expected warning among the lines, so
        // together they rule out any second message.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.warning), 1);
        EXPECT_FALSE(settings.Config().logEnabled) << "defaults to a quiet log";
        EXPECT_FALSE(settings.Config().debugComponentsEnabled);
        EXPECT_TRUE(settings.Config().soundEnabled);
    }
}

}
