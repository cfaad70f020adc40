/*
 * Checks how a JSON document becomes a map from device language names to locale codes, and how bad
 * entries are reported without losing the good ones. FromText parses a literal and sends problems
 * to the warning log, where a LogCapture made beforehand can find them. The last test instead
 * collects problems in a list, comparing the parsed settings with a string table.
 */
#include "services/LocaleSettings.h"
#include "tests/services/helpers/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using MyGame::Services::LocaleSettings;
using MyGame::Services::StringsDb;

LocaleSettings FromText(const char* text)
{
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    return LocaleSettings::FromJson(Engine::Json::parse(text), "settings/LocaleSettings.json", problems);
}

TEST(LocaleSettings, MapsLanguagesToLocales)
{
    Engine::LogCapture log;
    // Entries 0 and 1 are good. Entry 2 repeats Russian, so the first mapping to ru stays; entry 3
    // has no locale; entry 4 has a number where a text belongs.
    auto settings = FromText(R"({"defaultLocale": "en", "items": [
        {"language": "Russian", "locale": "ru"},
        {"language": "German", "locale": "de"},
        {"language": "Russian", "locale": "de"},
        {"language": "Spanish"},
        {"language": "French", "locale": 3}
    ]})");

    EXPECT_EQ(settings.GetLocale("Russian"), "ru");
    EXPECT_EQ(settings.GetLocale("German"), "de");
    EXPECT_EQ(settings.GetLocale("Japanese"), std::nullopt);
    // Language names are matched with their case.
    EXPECT_EQ(settings.GetLocale("russian"), std::nullopt);
    EXPECT_EQ(settings.DefaultLocale(), "en");
    // The default comes first although no entry names it, then the locales follow in entry order
    // without repeats.
    EXPECT_EQ(settings.Locales(), (std::vector<std::string> { "en", "ru", "de" }));

    EXPECT_TRUE(
        log.Contains("settings/LocaleSettings.json: /items/2: language Russian is mapped already; entry skipped"));
    EXPECT_TRUE(log.Contains("settings/LocaleSettings.json: /items/3: needs a language and a locale; entry skipped"));
    EXPECT_TRUE(log.Contains("settings/LocaleSettings.json: /items/4/locale: expected a text"));
    EXPECT_EQ(settings.GetLocale("Spanish"), std::nullopt);
    EXPECT_EQ(settings.GetLocale("French"), std::nullopt);
}

TEST(LocaleSettings, EmptyDefaultFallsBackToEnglish)
{
    Engine::LogCapture log;
    EXPECT_EQ(FromText(R"({"defaultLocale": ""})").DefaultLocale(), "en");
    EXPECT_TRUE(log.Contains("/defaultLocale: empty"));
    // A missing default gives the same en as an empty one.
    EXPECT_EQ(FromText("{}").DefaultLocale(), "en");
}

TEST(LocaleSettings, FindProblemsNamesLocalesTheTableLacks)
{
    TestHelpers::TempAssets assets;
    assets.Write("strings/en.json", R"({"str_a": "A"})");
    Engine::ContentProblems found;
    StringsDb strings
        = StringsDb::FromJson(Engine::Json::parse(R"({"locales": ["en"]})"), "settings/Strings.json", found);
    auto settings = FromText(R"({"defaultLocale": "xx", "items": [
        {"language": "English", "locale": "en"}, {"language": "Italian", "locale": "it"}]})");

    // The table knows en alone, so entry 0 passes, while the default xx and entry 1 are reported,
    // the default first. The same list was given to the table's loading, so the count of 2 also
    // shows that loading added nothing.
    settings.FindProblems(strings, found);
    const auto& problems = found.All();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].file, "settings/LocaleSettings.json");
    EXPECT_EQ(problems[0].path, "/defaultLocale");
    EXPECT_EQ(problems[1].path, "/items/1/locale");
    EXPECT_EQ(problems[1].reason, "locale it is not a locale of the string table");
}

}
