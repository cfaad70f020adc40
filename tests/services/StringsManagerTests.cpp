/*
 * Covers formatting and the lookups that use it, together with the choice of the current locale.
 * FormatText fills numbered placeholders or refuses the whole text. StringsManager finds a text
 * for the current locale, formats it if parameters are given, and falls back to the raw text or
 * the key so that something can be shown. The fixture resets resources, selects en and clears the
 * log, so each test counts warnings from a known state.
 */
#include "services/StringsManager.h"

#include "engine/Log.h"
#include "services/StringsDb.h"
#include "services/TextFormat.h"
#include "tests/services/helpers/TempAssets.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using MyGame::Services::FormatText;
using MyGame::Services::Language;
using MyGame::Services::StringsManager;
using Args = std::vector<std::string>;

// An expected value of nullopt means the text is refused as a whole, with no partly filled result.
struct FormatCase {
    const char* text;
    Args args;
    std::optional<std::string> expected;
};

TEST(TextFormat, FillsPlaceholdersAndRefusesWhatIsNoFormatText)
{
    // "{10}" needs eleven arguments, since numbering starts at 0, so Args(11, "z") is just long
    // enough. "{1}" with a single argument is refused because its number is past the end. An empty
    // argument is valid and simply leaves nothing in its place.
    const FormatCase cases[] = {
        { "Level {0}", { "7" }, "Level 7" },
        { "Level {0}", { "" }, "Level " },
        { "{1} before {0}", { "a", "b" }, "b before a" },
        { "{0}{0}", { "x" }, "xx" },
        { "{{literal}} {0}", { "x" }, "{literal} x" },
        { "no placeholders", {}, "no placeholders" },
        { "Уровень {0}", { "3" }, "Уровень 3" },
        { "{10}", Args(11, "z"), "z" },
        { "{1}", { "only one" }, std::nullopt },
        { "lone { brace", { "x" }, std::nullopt },
        { "lone } brace", { "x" }, std::nullopt },
        { "{}", { "x" }, std::nullopt },
        { "{0:N0}", { "x" }, std::nullopt },
        { "{-1}", { "x" }, std::nullopt },
        { "{0", { "x" }, std::nullopt },
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatText(c.text, c.args), c.expected);
    }
}

struct Manager : ::testing::Test {
    // First, so what follows is made in its world.
    Engine::Headless host;
    TestHelpers::TempAssets assets;
    Engine::LogCapture log;

    Manager()
    {
        assets.Write("settings/Strings.json", R"({"locales": ["en", "de"]})");
        assets.Write("strings/en.json", R"({"level": "Level {0}", "hello": "Hello", "pair": "{0} and {1}"})");
        // The German file leaves out hello and pair, which gives the tests a key that exists in
        // one locale and not in the other.
        assets.Write("strings/de.json", R"({"level": "Stufe {0}"})");
        assets.Write("settings/LocaleSettings.json",
            R"({"defaultLocale": "en", "items": [{"language": "German", "locale": "de"}]})");
        // Setting the same root again after the files are written makes the manager work from them
        // and not from an earlier load.
        Engine::Resources::SetRoot(Engine::Resources::Root());
        StringsManager::Instance().ChangeLanguage("en");
        log.Clear();
    }
};

TEST_F(Manager, LookupFormatsOnlyWhenAsked)
{
    EXPECT_EQ(StringsManager::Get("level"), "Level {0}");
    EXPECT_EQ(StringsManager::Get("level", Args { "7" }), "Level 7");
    EXPECT_EQ(StringsManager::Get("level", std::nullopt), "Level ") << "no parameters: one empty argument";
    EXPECT_EQ(StringsManager::Get("level", Args {}), "Level {0}") << "an empty list leaves the text as it is";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);

    // Absent parameters stand for one empty argument. That fills {0} but not {1}, so formatting is
    // refused and the unformatted text is returned with a warning.
    EXPECT_EQ(StringsManager::Get("pair", std::nullopt), "{0} and {1}")
        << "a text that cannot be formatted shows as written";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Text of key pair does not format with 1 argument"), 1);
}

TEST_F(Manager, AMissingTextShowsItsKeyWithTheWarning)
{
    // A Language is a device language name that the locale settings map to a code, here German to
    // de. The overload taking a plain text expects the code itself.
    StringsManager::Instance().ChangeLanguage(Language { "German" });
    EXPECT_EQ(StringsManager::Instance().CurrentLocale(), "de");
    EXPECT_EQ(StringsManager::Get("level", Args { "2" }), "Stufe 2");
    EXPECT_EQ(StringsManager::Get("hello"), "hello") << "a key with no text in this locale";
    EXPECT_EQ(StringsManager::Get("nowhere"), "nowhere");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "No text with key hello in locale de"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "No text with key nowhere in locale de"), 1);
}

TEST_F(Manager, ChangingTheLanguageFallsBackToTheDefaultAndAnnouncesIt)
{
    // The four calls lead to de, en, de and en: Klingon has no mapping and the empty code names no
    // locale, so both end at the default. A fallback is announced like any other change.
    int changes = 0;
    auto listening = StringsManager::Instance().OnLocaleChanged.Add([&] { ++changes; });
    StringsManager::Instance().ChangeLanguage(Language { "German" });
    StringsManager::Instance().ChangeLanguage(Language { "Klingon" });
    EXPECT_EQ(StringsManager::Instance().CurrentLocale(), "en");
    StringsManager::Instance().ChangeLanguage("de");
    StringsManager::Instance().ChangeLanguage("");
    EXPECT_EQ(StringsManager::Instance().CurrentLocale(), "en");
    EXPECT_EQ(changes, 4);
}

TEST_F(Manager, WithoutTheStringTableEveryLookupShowsItsKey)
{
    assets.Remove("settings/Strings.json");
    // Needed after the removal so that the table already loaded by the fixture is dropped.
    Engine::Resources::SetRoot(Engine::Resources::Root());
    // The key comes back unformatted, although parameters were given.
    EXPECT_EQ(StringsManager::Get("level", Args { "1" }), "level");
    EXPECT_EQ(StringsManager::Get("hello"), "hello");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "is null"), 1) << "said once, not per lookup";
    // The locale is still en from the fixture, even with no table to list it.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "No text with key hello in locale en"), 1);
}

}
