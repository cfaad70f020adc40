// Behaviour both stores share, run against each: the in-memory store must stand in for
// the file store in tests without changing what a caller sees.
#include "engine/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/helpers/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// "Reopen" is a restart of the game: what was flushed stays, everything else is gone.
struct MemoryHarness {
    Engine::MemoryStore memory;
    Engine::IKeyValueStore& Store() { return memory; }
    // The same store object lives on, so references to it stay valid here, unlike with the file
    // store.
    void Reopen() { memory.DropUnflushed(); }
};

// Runs the tests against a real database file in a temporary folder; a restart closes the file and
// opens it again.
struct SqliteHarness {
    // Has to stand before the store: the path is built from it, and members are destroyed in
    // reverse, so the store goes before its folder.
    TestHelpers::TempFolder folder;
    std::unique_ptr<Engine::SqliteStore> sqlite = Engine::SqliteStore::Open(folder / "save.db");
    // The reference holds until the next Reopen, which replaces the store. Ask for it again
    // afterwards.
    Engine::IKeyValueStore& Store() { return *sqlite; }
    void Reopen()
    {
        // The old store is closed first. With the assignment alone, the new one would be opened
        // while the old one still had the file.
        sqlite.reset();
        sqlite = Engine::SqliteStore::Open(folder / "save.db");
    }
};

// Empty on purpose: the tests build their harness themselves, because a table of scripts needs a
// new one for each entry.
template <class Harness> class KeyValueStore : public ::testing::Test {
};

using Harnesses = ::testing::Types<MemoryHarness, SqliteHarness>;
// Each typed test below is run once for each harness in the list.
TYPED_TEST_SUITE(KeyValueStore, Harnesses);

struct Script {
    const char* name;
    // "key=text" sets, "-key" deletes, "clear" deletes all, "flush" flushes, "reopen" restarts.
    std::vector<std::string> steps;
    // The complete content after the last step, not a selection: a key that is not listed here
    // must be missing from the store.
    std::map<std::string, std::string> expected;
};

const Script Scripts[] = {
    { "writes are read back at once", { "a=1", "b=2" }, { { "a", "1" }, { "b", "2" } } },
    { "unflushed writes end with the run", { "a=1", "reopen" }, {} },
    { "a flush makes them durable", { "a=1", "b=2", "flush", "reopen" }, { { "a", "1" }, { "b", "2" } } },
    { "the latest write wins", { "a=1", "a=2", "flush", "a=3" }, { { "a", "3" } } },
    { "an unflushed overwrite is lost", { "a=1", "flush", "a=2", "reopen" }, { { "a", "1" } } },
    { "a delete hides the record", { "a=1", "b=2", "flush", "-a" }, { { "b", "2" } } },
    { "a flushed delete lasts", { "a=1", "b=2", "flush", "-a", "flush", "reopen" }, { { "b", "2" } } },
    { "an unflushed delete is lost", { "a=1", "flush", "-a", "reopen" }, { { "a", "1" } } },
    { "a set after a delete restores", { "a=1", "flush", "-a", "a=2", "flush", "reopen" }, { { "a", "2" } } },
    { "deleting a missing key is harmless", { "-a", "flush", "reopen" }, {} },
    { "clear then set", { "a=1", "b=2", "flush", "clear", "c=3", "flush", "reopen" }, { { "c", "3" } } },
    { "a delete after clear", { "a=1", "flush", "clear", "b=2", "-b", "-a", "flush", "reopen" }, {} },
    { "an unflushed clear is lost", { "a=1", "flush", "clear", "reopen" }, { { "a", "1" } } },
    { "keys and texts are data, never SQL",
        { "it's'); DROP TABLE records; --=x'); DELETE FROM records; --", "b=\"quoted\"", "flush", "reopen" },
        { { "it's'); DROP TABLE records; --", "x'); DELETE FROM records; --" }, { "b", "\"quoted\"" } } },
};

// Carries out the steps in order. A failed flush is a fatal assertion, but in a helper function
// that just leaves the helper; the calling test goes on with its checks.
template <class Harness> void RunScript(Harness& harness, const Script& script)
{
    for (const std::string& step : script.steps) {
        // Fetched again for each step, since a reopen before it may have replaced the store.
        Engine::IKeyValueStore& store = harness.Store();
        // The command words are compared first, then a leading minus, and what is left is a write.
        // It is split at its first equals sign, so "a=1" sets key a to text 1 and a text may
        // itself hold further equals signs. A step must not be empty, as its first character is
        // read.
        if (step == "flush")
            ASSERT_TRUE(store.Flush());
        else if (step == "reopen")
            harness.Reopen();
        else if (step == "clear")
            store.DeleteAll();
        else if (step.front() == '-')
            store.Delete(step.substr(1));
        else
            store.Set(step.substr(0, step.find('=')), step.substr(step.find('=') + 1));
    }
}

TYPED_TEST(KeyValueStore, Scripts)
{
    for (const Script& script : Scripts) {
        SCOPED_TRACE(script.name);
        // A new harness for each script, so no record of one script can turn up in the next.
        TypeParam harness;
        RunScript(harness, script);
        Engine::IKeyValueStore& store = harness.Store();
        std::vector<std::string> keys;
        for (const auto& [key, text] : script.expected) {
            keys.push_back(key);
            EXPECT_TRUE(store.Has(key)) << key;
            EXPECT_EQ(store.Get(key), text) << key;
        }
        // The expected keys come out of a map and are therefore sorted, so the store has to list
        // its keys in ascending order too. The comparison also catches records that should not be
        // there.
        EXPECT_EQ(store.Keys(), keys);
        // These are the short keys the scripts use. Looking up a missing one must give no value at
        // all, which is not the same as an empty text.
        for (const char* absent : { "a", "b", "c" }) {
            if (!script.expected.count(absent)) {
                EXPECT_FALSE(store.Has(absent)) << absent;
                EXPECT_EQ(store.Get(absent), std::nullopt) << absent;
            }
        }
    }
}

TYPED_TEST(KeyValueStore, TextsAreKeptByteForByte)
{
    // Covers the empty text, characters of several bytes, a zero byte and a text of 1 << 20 =
    // 1048576 characters. The length 12 is given by hand because a plain literal would end at the
    // zero byte: 6 for "before", 1 for the zero, 5 for "after".
    const std::string texts[] = {
        "",
        "{\"MusicEnabled\":true,\"SoundEnabled\":false}",
        "K\xc3\xa4rtchen \xe2\x99\xa0\xe2\x99\xa5",
        std::string("before\0after", 12),
        std::string(1 << 20, 'x'),
    };
    TypeParam harness;
    for (std::size_t i = 0; i < std::size(texts); ++i)
        harness.Store().Set("key" + std::to_string(i), texts[i]);
    // Flushing and reopening make sure that the texts compared below come from the durable state
    // and not from pending writes.
    ASSERT_TRUE(harness.Store().Flush());
    harness.Reopen();
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(harness.Store().Get("key" + std::to_string(i)), texts[i]) << "text " << i;
}

// Copies of damaged records never mix with the records, survive a wipe, and are only added to.
TYPED_TEST(KeyValueStore, SetAsideCopiesStayApart)
{
    TypeParam harness;
    Engine::IKeyValueStore& store = harness.Store();
    store.Set("player", "{}");
    store.SetAside("player", "{broken");
    store.SetAside("player", "{broken again");
    // At this point the record and both copies are waiting, and one flush settles them all.
    EXPECT_TRUE(store.HasPendingWrites());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPendingWrites());

    // Set aside after the flush, so the reopen drops it: copies follow the same rule of durability
    // as records.
    harness.Store().SetAside("level", "lost with the run");
    harness.Reopen();
    harness.Store().DeleteAll();
    ASSERT_TRUE(harness.Store().Flush());
    harness.Reopen();

    const std::vector<Engine::AsideRecord> expected { { "player", "{broken" }, { "player", "{broken again" } };
    // Both copies share a key, yet the second has not replaced the first, and they come back in
    // the order they were added.
    EXPECT_EQ(harness.Store().AsideRecords(), expected);
    EXPECT_TRUE(harness.Store().Keys().empty());
}

}
