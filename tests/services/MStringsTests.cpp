/*
 * Checks which locale is chosen at start from three inputs: the stored choice, the device language
 * and the locales of the string table. A stored locale wins if the table lists it or there is no
 * table; otherwise the device language is mapped through the locale settings, with the default as
 * the last resort. Prepare rebuilds these inputs for each case, Start makes the choice, and
 * StringsManager and MStrings must then agree on it. The choice reaches the store at a save.
 */
#include "services/MStrings.h"

#include "services/StringsManager.h"
#include "tests/services/helpers/ServicesHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using MyGame::Services::MStrings;
using MyGame::Services::StringsManager;

enum class Table { Full, WithoutGerman, Missing };

// One row of inputs and expected results. A stored value of nullopt means no record at all, while
// an empty text means a record whose locale is empty; both count as a first run.
struct ChoiceCase {
    const char* name;
    const char* deviceLanguage;
    std::optional<std::string> stored;
    Table table;
    std::string chosen;
    bool readsDevice;
    bool warns;
};

// In the row where both locales are absent, stored de is not in en and ru, which warns; German
// maps to de again, which is absent too, so the default en is taken. That second miss adds no
// warning of its own.
const ChoiceCase Cases[] = {
    { "first run, listed language", "German", std::nullopt, Table::Full, "de", true, false },
    { "first run, unlisted language", "Klingon", std::nullopt, Table::Full, "en", true, false },
    { "first run, empty stored text", "Russian", "", Table::Full, "ru", true, false },
    { "later run keeps the stored choice", "German", "ru", Table::Full, "ru", false, false },
    { "stored locale unknown to the table", "German", "xx", Table::Full, "de", true, true },
    { "stored locale dropped from the table", "Russian", "de", Table::WithoutGerman, "ru", true, true },
    { "stored and device locale both absent", "German", "de", Table::WithoutGerman, "en", true, true },
    { "no table: the choice is kept", "Russian", "de", Table::Missing, "de", false, false },
    { "no table, first run", "German", std::nullopt, Table::Missing, "de", true, false },
};

struct LanguageChoice : ::testing::Test {
    TestHelpers::ServicesHost game;
    Engine::LogCapture log;

    // Models and store are cleared first so that nothing from the previous case takes part. The
    // read counter and the log are reset last, so they cover what happens after the preparation.
    void Prepare(const ChoiceCase& c)
    {
        game.ClearModels();
        game.store.DeleteAll();
        game.assets.Write("settings/LocaleSettings.json", R"({"defaultLocale": "en", "items": [
            {"language": "German", "locale": "de"}, {"language": "Russian", "locale": "ru"}]})");
        // Removed for every case, then written again unless the table is Missing; otherwise the
        // previous case's table would still be there.
        game.assets.Remove("settings/Strings.json");
        if (c.table == Table::Full)
            game.WriteTable(R"({"locales": ["en", "de", "ru"]})");
        if (c.table == Table::WithoutGerman)
            game.WriteTable(R"({"locales": ["en", "ru"]})");
        for (const char* locale : { "en", "de", "ru" })
            game.WriteLocale(locale, R"({"hello": "hello in )" + std::string(locale) + R"("})");
        game.ReloadAssets();
        if (c.stored)
            game.store.Set("strings", R"({"CurrentLocale":")" + *c.stored + R"("})");
        game.host.platform.deviceLanguage.language = c.deviceLanguage;
        game.host.platform.deviceLanguage.reads = 0;
        log.Clear();
    }
};

TEST_F(LanguageChoice, DeviceLanguageTimesStoredChoiceTimesTable)
{
    for (const ChoiceCase& c : Cases) {
        SCOPED_TRACE(c.name);
        Prepare(c);
        MStrings::Instance().Start();
        EXPECT_EQ(StringsManager::Instance().CurrentLocale(), c.chosen);
        EXPECT_EQ(MStrings::Instance().CurrentLocale(), c.chosen);
        EXPECT_EQ(game.host.platform.deviceLanguage.reads > 0, c.readsDevice);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "is not a locale of the string table"), c.warns ? 1 : 0);

        // The choice is saved in every row, including those where the stored locale was replaced.
        game.core->Save(false);
        EXPECT_EQ(game.store.Get("strings"), R"({"CurrentLocale":")" + c.chosen + R"("})");
    }
}

TEST_F(LanguageChoice, TheFirstChoiceIsKeptThroughARestartWhateverTheDeviceSays)
{
    Prepare({ "first run", "German", std::nullopt, Table::Full, "de", true, false });
    MStrings::Instance().Start();
    EXPECT_FALSE(game.store.Has("strings")) << "written only at a save point";
    game.core->Save(true);

    game.ClearModels();
    game.host.platform.deviceLanguage.language = "Russian";
    // Moves the manager off de, and the device now says Russian, so de can come back from the
    // store alone.
    StringsManager::Instance().ChangeLanguage("en");
    MStrings::Instance().Start();
    EXPECT_EQ(StringsManager::Instance().CurrentLocale(), "de");
    EXPECT_EQ(StringsManager::Get("hello"), "hello in de");
}

TEST_F(LanguageChoice, ASwitchFromTheDeveloperPanelIsStored)
{
    Prepare({ "first run", "German", std::nullopt, Table::Full, "de", true, false });
    int changes = 0;
    // Attached before this test first asks for MStrings, so a locale change raised while that
    // instance is set up is counted as well.
    auto listening = StringsManager::Instance().OnLocaleChanged.Add([&] { ++changes; });
    MStrings& strings = MStrings::Instance();
    strings.ChangeLanguage({ "German" });
    EXPECT_EQ(changes, 1) << "the stored locale already: nothing happens";
    strings.ChangeLanguage({ "Russian" });
    EXPECT_EQ(changes, 2);
    game.core->Save(false);
    EXPECT_EQ(game.store.Get("strings"), R"({"CurrentLocale":"ru"})");
}

}
