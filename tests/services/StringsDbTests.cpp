/*
 * Checks the string table from loading to lookup, and the searches that report gaps between
 * locales. An index file lists the locales, and a file per locale holds its texts by key. Loading
 * skips bad entries with a warning and keeps the rest, and a lookup that finds no text returns the
 * key itself. The Table helper writes the files and Load then asks for the instance, while
 * Describe turns collected problems into lines that can be compared in order.
 */
#include "services/StringsDb.h"
#include "tests/services/helpers/TempAssets.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MyGame::Services::StringsDb;

const char* const Index = R"({"locales": ["en", "ru"]})";

// Loads the table from a temporary asset folder holding the given files.
struct Table {
    // First, so what follows is made in its world.
    Engine::Headless host;
    TestHelpers::TempAssets assets;
    Engine::LogCapture log;

    // An empty text for a locale means its file is not written at all, which is how the
    // missing-file case is made. An empty JSON object has to be passed as "{}".
    Table(const std::string& en, const std::string& ru, const std::string& index = Index)
    {
        assets.Write("settings/Strings.json", index);
        if (!en.empty())
            assets.Write("strings/en.json", en);
        if (!ru.empty())
            assets.Write("strings/ru.json", ru);
    }
    // Call this after construction: the files exist by then and the log capture is running, so
    // warnings from loading are caught.
    const StringsDb& Load() { return StringsDb::Instance(); }
};

// Runs the check against a fresh problem list and keeps the order in which problems were added, so
// the expected lists below fix the order too.
template <class Check> std::vector<std::string> Describe(Check&& check)
{
    Engine::ContentProblems problems;
    check(problems);
    std::vector<std::string> lines;
    for (const auto& p : problems.All())
        lines.push_back(p.ToString());
    return lines;
}

TEST(StringsDb, LooksUpTextsByKeyAndLocale)
{
    // str_empty has an empty text in en and str_only_ru exists in ru alone. They feed two of the
    // failing lookups further down.
    Table table(R"({"str_play": "Level {0}", "str_empty": ""})", R"({"str_play": "Уровень {0}", "str_only_ru": "Да"})");
    const StringsDb& db = table.Load();

    EXPECT_TRUE(db.IsLoaded());
    EXPECT_EQ(db.Locales(), (std::vector<std::string> { "en", "ru" }));
    EXPECT_EQ(db.GetString("str_play", "en"), "Level {0}");
    EXPECT_EQ(db.GetString("str_play", "ru"), "Уровень {0}");
    EXPECT_EQ(table.log.Count(Engine::LogLevel::Warning), 0);

    // A missing key, a key without the locale, an empty text and an unknown locale all
    // show the key, each with the warning.
    struct Case {
        const char* key;
        const char* locale;
    };
    // The last case differs from a real key by its capitals alone, so keys are matched with their
    // case.
    for (auto c : { Case { "str_none", "en" }, Case { "str_only_ru", "en" }, Case { "str_empty", "en" },
             Case { "str_play", "" }, Case { "Str_Play", "en" } }) {
        SCOPED_TRACE(std::string(c.key) + "/" + c.locale);
        // Clearing for each case ties the warning to this lookup and not to an earlier one.
        table.log.Clear();
        EXPECT_EQ(db.GetString(c.key, c.locale), c.key);
        EXPECT_TRUE(table.log.Contains(std::string("No text with key ") + c.key + " in locale " + c.locale));
    }
}

TEST(StringsDb, BadEntriesAreSkippedWithTheirFileAndEntryNamed)
{
    struct Case {
        const char* name;
        const char* index;
        const char* ru;
        const char* warning;
        const char* keptKey; // a text of ru that still loads, or empty
        const char* keptText;
    };
    // A warning does not always cost the text: the one with a lone brace is reported but still
    // loads as written, and a repeated key keeps its first text. A missing locale file is reported
    // against the index entry that names it.
    const Case cases[] = {
        { "malformed file", Index, R"({"str_a": "A", )", "strings/ru.json: not valid JSON", "", "" },
        { "not an object", Index, R"(["str_a"])", "strings/ru.json: expected an object", "", "" },
        { "text of the wrong type", Index, R"({"str_a": 5, "str_b": "B"})", "strings/ru.json: /str_a: expected a text",
            "str_b", "B" },
        { "repeated key keeps the first", Index, R"({"str_a": "first", "str_a": "second"})",
            "strings/ru.json: /str_a: key repeated", "str_a", "first" },
        { "lone brace", Index, R"({"str_a": "50% {off"})", "strings/ru.json: /str_a: not a valid format text", "str_a",
            "50% {off" },
        { "missing locale file", Index, "", "settings/Strings.json: /locales/1: strings/ru.json not found", "", "" },
        { "locale code that is a path", R"({"locales": ["en", "../ru"]})", R"({"str_a": "A"})",
            "settings/Strings.json: /locales/1: \"../ru\" is no locale code", "", "" },
        { "locale listed twice", R"({"locales": ["en", "en"]})", "",
            "settings/Strings.json: /locales/1: locale en is listed twice", "", "" },
        { "locales not a list", R"({"locales": "en"})", "",
            "settings/Strings.json: /locales: expected an array of texts", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host, folder and log for each case, so the table is loaded again from that case's
        // files.
        Table table(R"({"str_en": "E"})", c.ru, c.index);
        const StringsDb& db = table.Load();
        EXPECT_TRUE(table.log.Contains(c.warning)) << (table.log.Lines().empty() ? "" : table.log.Lines()[0].text);
        // An empty key marks a case with no text left to look up.
        if (*c.keptKey) {
            EXPECT_EQ(db.GetString(c.keptKey, "ru"), c.keptText);
        }
    }
}

TEST(StringsDb, MissingResourceIsReportedOnceAndShowsKeys)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    TestHelpers::TempAssets assets;
    Engine::LogCapture log;
    const StringsDb& db = StringsDb::Instance();
    // The second request must not repeat the warning, hence the count of 1 below.
    StringsDb::Instance();

    EXPECT_FALSE(db.IsLoaded());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "is null"), 1);
    EXPECT_EQ(db.GetString("str_scene_loading", "en"), "str_scene_loading");
}

TEST(StringsDb, FindMissingNamesFileKeyAndLocale)
{
    // str_ok has the same placeholder in both and passes. str_gap is absent from ru, str_blank is
    // empty there and counts as absent, str_count uses {2} where en has {1}, and str_extra is
    // absent from en.
    Table table(R"({"str_ok": "A {0}", "str_gap": "B", "str_blank": "C", "str_count": "{0} of {1}"})",
        R"({"str_ok": "А {0}", "str_blank": "", "str_count": "{0} из {2}", "str_extra": "Д"})");
    const StringsDb& db = table.Load();

    // The keys of en come in sorted order, not in file order, and the key that en lacks comes
    // last.
    EXPECT_EQ(Describe([&](auto& problems) { db.FindMissing(problems); }),
        (std::vector<std::string> {
            "strings/ru.json: /str_blank: no text",
            "strings/ru.json: /str_count: placeholders {0} {2} differ from {0} {1} in en",
            "strings/ru.json: /str_gap: no text",
            "strings/en.json: /str_extra: no text",
        }));
    // With a key list, the given keys alone are examined, in the order given. A key no locale has
    // is reported for each locale with its own wording, while str_gap, known to en, is reported
    // for ru as having no text.
    EXPECT_EQ(Describe([&](auto& problems) {
        db.FindMissing({ "str_ok", "str_used_in_code", "str_gap" }, problems);
    }),
        (std::vector<std::string> {
            "strings/en.json: /str_used_in_code: key not in the table",
            "strings/ru.json: /str_used_in_code: key not in the table",
            "strings/ru.json: /str_gap: no text",
        }));
}

// The numbers come back sorted and without repeats, so "{1} of {0}, {1}" gives 0 and 1. An empty
// list means a valid text without placeholders, while nullopt means the text is no valid format.
// Numbers up to 999 are accepted and 1000 is refused. In "{{{0}}}" the outer pairs are literal
// braces around placeholder 0.
TEST(StringsDb, ReadPlaceholders)
{
    struct Case {
        const char* text;
        std::optional<std::vector<int>> numbers;
    };
    const Case cases[] = {
        { "Plain", std::vector<int> {} },
        { "Level {0}", std::vector<int> { 0 } },
        { "{1} of {0}, {1}", std::vector<int> { 0, 1 } },
        { "{{literal}} {0}", std::vector<int> { 0 } },
        { "{12}", std::vector<int> { 12 } },
        { "{999}", std::vector<int> { 999 } },
        { "{1000}", std::nullopt },
        { "{0", std::nullopt },
        { "a } b", std::nullopt },
        { "{}", std::nullopt },
        { "{x}", std::nullopt },
        { "{0,5}", std::nullopt },
        { "{{{0}}}", std::vector<int> { 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringsDb::ReadPlaceholders(c.text), c.numbers);
    }
}

}
