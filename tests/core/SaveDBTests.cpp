/*
 * Saves and loads a small record through the static SaveDB and checks the stored text, the pending
 * writes, the log and the area for set-aside records. The store and the switch for saving are
 * shared by all callers of SaveDB, so the fixture installs a new store and turns saving on for
 * each test. Save only places the text in the store, and WriteToDB makes it last. A load lays the
 * stored members over a base, and a text that cannot be used gives the base back unchanged.
 */
#include "core/saves/SaveDB.h"

#include "engine/Log.h"
#include "engine/store/MemoryStore.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using MyGame::Core::Field;
using MyGame::Core::LoadResult;
using MyGame::Core::SaveDB;

enum class Mode { Off = 0, On = 1 };
// The argument only selects the overload by its type. The list tells a load which numbers are real
// values, so a stored 7 is recognised as unknown.
constexpr std::array<Mode, 2> AllValues(Mode)
{
    return { Mode::Off, Mode::On };
}

struct CounterState {
    int Count = 0;
    std::string Name;
    Mode Switch = Mode::Off;

    // Every member differs from its initializer above, so a result shows whether it came from
    // Default() or from a plain CounterState.
    static CounterState Default() { return { 5, "fresh", Mode::On }; }
    static constexpr auto Fields()
    {
        return std::tuple { Field("Count", &CounterState::Count), Field("Name", &CounterState::Name),
            Field("Switch", &CounterState::Switch) };
    }
    // Compares all members, so one check covers the whole record.
    bool operator==(const CounterState&) const = default;
};

struct SaveDBTest : ::testing::Test {
    // First, so what follows is made in its world.
    Engine::Headless host;
    // Declared after the host, so the store is installed once the world exists.
    Engine::MemoryStore& store
        = static_cast<Engine::MemoryStore&>(SaveDB::SetStore(std::make_unique<Engine::MemoryStore>()));

    SaveDBTest() { SaveDB::SetSaveEnabled(true); }
    // Turns saving on again even when a test that switched it off stops early; otherwise the next
    // user of SaveDB would write nothing.
    ~SaveDBTest() override { SaveDB::SetSaveEnabled(true); }
};

TEST_F(SaveDBTest, SaveWritesWithoutFlushingAndLoadReadsItBack)
{
    // A missing record gives no value, not the default, so callers can tell the two apart.
    EXPECT_EQ(SaveDB::Load<CounterState>("counter"), std::nullopt);
    SaveDB::Save("counter", CounterState { 12, "twelve", Mode::Off });
    EXPECT_EQ(store.Get("counter"), R"({"Count":12,"Name":"twelve","Switch":0})");
    EXPECT_EQ(SaveDB::Load<CounterState>("counter"), (CounterState { 12, "twelve", Mode::Off }));

    // A process killed before the flush loses the write; after it, the write lasts.
    store.DropUnflushed();
    EXPECT_FALSE(store.Has("counter"));
    // The empty name must come back empty and not as the default "fresh".
    SaveDB::Save("counter", CounterState { 13, "", Mode::On });
    SaveDB::WriteToDB();
    store.DropUnflushed();
    EXPECT_EQ(SaveDB::Load<CounterState>("counter"), (CounterState { 13, "", Mode::On }));
}

TEST_F(SaveDBTest, LoadLaysTheStoredMembersOverTheBase)
{
    // Only Name is stored, so Count and Switch show which base was used: 1 and Off from the given
    // one, 5 and On from Default().
    store.Set("counter", R"({"Name":"kept"})");
    auto loaded = SaveDB::LoadOver("counter", CounterState { 1, "base", Mode::Off });
    EXPECT_EQ(loaded.result, LoadResult::Loaded);
    EXPECT_EQ(loaded.record, (CounterState { 1, "kept", Mode::Off }));
    // Without a base the record's Default() is the one laid over.
    EXPECT_EQ(SaveDB::Load<CounterState>("counter"), (CounterState { 5, "kept", Mode::On }));
}

TEST_F(SaveDBTest, WhileSavingIsOffNothingIsWrittenAndLoadsStillRead)
{
    SaveDB::Save("counter", CounterState { 1, "before", Mode::On });
    // Flushes the first record, so a pending write found later could only come from the saves made
    // while saving is off.
    SaveDB::WriteToDB();
    SaveDB::SetSaveEnabled(false);

    SaveDB::Save("counter", CounterState { 2, "during", Mode::On });
    SaveDB::Save("other", CounterState {});
    SaveDB::WriteToDB();
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(SaveDB::Load<CounterState>("counter"), (CounterState { 1, "before", Mode::On }));
    EXPECT_FALSE(store.Has("other"));
}

TEST_F(SaveDBTest, ADamagedTextFallsBackAndIsSetAsideOnce)
{
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // In the wrong-type case Count is readable as 3, yet the result must hold the default 5: no
    // part of a damaged record is used. The long text is valid JSON whose name alone fills
    // MaxRecordBytes, so the quotes and braces around it push it over the limit.
    const Case cases[] = {
        { "not JSON", R"({"Count":3,)", "not valid JSON" },
        { "not an object", R"([3,"x",1])", "/: expected an object" },
        { "a text", R"("counter")", "/: expected an object" },
        { "wrong member type", R"({"Count":3,"Name":4})", "/Name: expected a text" },
        { "too long", R"({"Name":")" + std::string(SaveDB::MaxRecordBytes, 'x') + R"("})", "bytes long" },
        { "deeply nested", std::string(100000, '[') + std::string(100000, ']'), "/: expected an object" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the records of the previous case, so each case starts from its own two.
        store.DeleteAll();
        store.Set("counter", c.text);
        store.Set("neighbour", R"({"Count":9})");
        Engine::LogCapture log;

        auto loaded = SaveDB::LoadOver("counter", CounterState::Default());
        EXPECT_EQ(loaded.result, LoadResult::Damaged);
        EXPECT_EQ(loaded.record, CounterState::Default());
        // Damage stays within its own key: the neighbour still loads its 9 over the default.
        EXPECT_EQ(SaveDB::Load<CounterState>("neighbour"), (CounterState { 9, "fresh", Mode::On }));
        // Checked before the second load below, so it covers the first load and the neighbour's
        // only.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("save record \"counter\" is damaged"), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find(c.problem), std::string::npos) << log.Lines()[0].text;

        // Loading it again (no save in between) keeps one copy; saving then replaces only the record.
        SaveDB::Load<CounterState>("counter");
        SaveDB::Save("counter", loaded.record);
        SaveDB::WriteToDB();
        const auto aside = store.AsideRecords();
        // Counts only the copy with this case's text, so copies from other cases do not matter.
        EXPECT_EQ(std::count(aside.begin(), aside.end(), Engine::AsideRecord { "counter", c.text }), 1);
        EXPECT_EQ(store.Get("counter"), R"({"Count":5,"Name":"fresh","Switch":1})");
    }
}

TEST_F(SaveDBTest, AnUnknownEnumerationValueKeepsTheRestWithOneWarning)
{
    const std::string text = R"({"Count":4,"Switch":7})";
    store.Set("counter", text);
    Engine::LogCapture log;
    auto loaded = SaveDB::LoadOver("counter", CounterState::Default());
    EXPECT_EQ(loaded.result, LoadResult::Loaded);
    // Count is taken from the text, while the unknown 7 leaves Switch at the base's On. Unlike a
    // wrong type, this does not cost the record.
    EXPECT_EQ(loaded.record, (CounterState { 4, "fresh", Mode::On }));
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Warning, "save record \"counter\" has values the game does not know: /Switch"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    // The value the next save drops is still in the set-aside area.
    EXPECT_EQ(store.AsideRecords(), (std::vector<Engine::AsideRecord> { { "counter", text } }));
}

TEST_F(SaveDBTest, ARecordTooLongToLoadIsNotWritten)
{
    SaveDB::Save("counter", CounterState { 1, "small", Mode::On });
    Engine::LogCapture log;
    // The name alone is as long as the limit, so the whole text exceeds it. Writing it would
    // replace a good record with one that the next load refuses; the save is dropped instead and
    // the small record stays.
    SaveDB::Save("counter", CounterState { 2, std::string(SaveDB::MaxRecordBytes, 'x'), Mode::On });
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "save record \"counter\" is"), 1);
    EXPECT_EQ(SaveDB::Load<CounterState>("counter"), (CounterState { 1, "small", Mode::On }));
}

}
