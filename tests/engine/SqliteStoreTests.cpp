#include "engine/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/helpers/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void Exec(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

constexpr int MadeRecords = 40;

std::string MadeText(int record)
{
    return std::string(2048, static_cast<char>('a' + record % 26));
}

// A sound store of about forty pages, one record a page, closed so that everything is in the main file.
void MakeStore(const fs::path& file)
{
    auto store = Engine::SqliteStore::Open(file);
    ASSERT_TRUE(store);
    for (int i = 0; i < MadeRecords; ++i)
        store->Set("record" + std::to_string(i), MadeText(i));
    ASSERT_TRUE(store->Flush());
}

std::set<std::string> FileNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Making a file takes several synced writes, which a new player's first start need not wait
// for: the store reads as empty and makes its file at the first flush.
TEST(SqliteStore, NewStoreMakesItsFileAtTheFirstFlush)
{
    TestHelpers::TempFolder folder;
    const fs::path file = folder / "save.db";
    Engine::LogCapture log;
    auto store = Engine::SqliteStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(FileNames(folder.Path()).empty());
    EXPECT_FALSE(store->Has("player"));
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->AsideRecords().empty());
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(FileNames(folder.Path()).empty());
    store->Set("player", "{}");
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(fs::is_regular_file(file));
    store.reset();
    EXPECT_EQ(Engine::SqliteStore::Open(file)->Get("player"), "{}");
    EXPECT_TRUE(log.Lines().empty());
}

// A failure in the middle of a flush rolls all of it back: the file keeps the last flushed
// state, the writes stay visible and pending, and the next flush delivers them.
TEST(SqliteStore, FailedFlushLeavesLastFlushedState)
{
    TestHelpers::TempFolder folder;
    const fs::path file = folder / "save.db";
    auto store = Engine::SqliteStore::Open(file);
    ASSERT_TRUE(store);
    store->Set("a", "1");
    store->Set("z", "1");
    ASSERT_TRUE(store->Flush());
    Exec(file,
        "CREATE TRIGGER refuse BEFORE INSERT ON records WHEN NEW.key = 'm' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");

    store->Set("a", "2");
    store->Set("m", "2");
    store->Set("z", "2");
    store->SetAside("a", "copy");
    {
        Engine::LogCapture log;
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(log.Count(LogLevel::Warning, "refused by test"), 1);
    }
    EXPECT_EQ(store->Get("a"), "2");
    EXPECT_TRUE(store->HasPendingWrites());

    auto other = Engine::SqliteStore::Open(file);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Keys(), (std::vector<std::string> { "a", "z" }));
    EXPECT_EQ(other->Get("a"), "1");
    EXPECT_EQ(other->Get("z"), "1");
    EXPECT_TRUE(other->AsideRecords().empty());
    other.reset();

    Exec(file, "DROP TRIGGER refuse");
    EXPECT_TRUE(store->Flush());
    store.reset();
    store = Engine::SqliteStore::Open(file);
    EXPECT_EQ(store->Keys(), (std::vector<std::string> { "a", "m", "z" }));
    EXPECT_EQ(store->Get("z"), "2");
    EXPECT_EQ(store->AsideRecords().size(), 1u);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
    // How many of the made records can still be read from it.
    std::size_t readable;
};

void Corrupt(const fs::path& file, const std::function<void(std::string&)>& change)
{
    MakeStore(file);
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8 * 4096u);
    change(bytes);
    WriteBytes(file, bytes);
}

const Damage Damages[] = {
    { "garbage", [](const fs::path& file) { WriteBytes(file, std::string(5000, 'G')); }, "not a database", 0 },
    { "truncated", [](const fs::path& file) { Corrupt(file, [](std::string& b) { b.resize(b.size() / 2); }); },
        "malformed", 0 },
    { "cut inside the header", [](const fs::path& file) { Corrupt(file, [](std::string& b) { b.resize(60); }); },
        "malformed", 0 },
    // Costs the one record on that page.
    { "overwritten page",
        [](const fs::path& file) { Corrupt(file, [](std::string& b) { b.replace(4 * 4096, 300, 300, 'U'); }); },
        "malformed", MadeRecords - 1 },
    // Reads fine but fails the check: the header claims free pages that do not exist.
    { "wrong free-page count", [](const fs::path& file) { Corrupt(file, [](std::string& b) { b[39] = 3; }); },
        "integrity_check: *** in database main *** Main freelist", MadeRecords },
    { "someone else's tables", [](const fs::path& file) { Exec(file, "CREATE TABLE records (name TEXT, value BLOB)"); },
        "its table records has another layout", 0 },
};

// A damaged file and its journal files are moved aside under a timestamped name, exactly
// as they were; one warning names the file and the fault; the player's other files stay;
// and a fresh, working store takes its place, holding the records that could still be read.
TEST(SqliteStore, DamagedFileIsMovedAsideAndStoreStartsFresh)
{
    for (const Damage& damage : Damages) {
        SCOPED_TRACE(damage.name);
        TestHelpers::TempFolder folder;
        const fs::path file = folder / "save.db";
        damage.make(file);
        WriteBytes(folder / "save.db-wal", "wal bytes");
        WriteBytes(folder / "save.db-shm", "shm bytes");
        WriteBytes(folder / "notes.txt", "keep me");
        WriteBytes(folder / "save.db.bak", "an old backup");
        const std::string damagedBytes = ReadBytes(file);

        std::unique_ptr<Engine::SqliteStore> store;
        {
            Engine::LogCapture log;
            store = Engine::SqliteStore::Open(file);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Count(LogLevel::Warning, file.string()), 1);
            EXPECT_EQ(log.Count(LogLevel::Warning, damage.reason), 1) << log.Lines()[0].text;
        }
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Keys().size(), damage.readable);
        for (const std::string& key : store->Keys())
            EXPECT_EQ(store->Get(key), MadeText(std::stoi(key.substr(6)))) << key;
        EXPECT_FALSE(store->HasPendingWrites());

        std::optional<fs::path> moved;
        for (const std::string& name : FileNames(folder.Path())) {
            if (name.rfind("save.db.damaged-", 0) == 0 && name.find('-', 16) == std::string::npos)
                moved = folder / name;
        }
        ASSERT_TRUE(moved);
        // save.db.damaged-YYYYMMDDTHHMMSS
        EXPECT_EQ(moved->filename().string().size(), 31u);
        EXPECT_TRUE(ReadBytes(*moved) == damagedBytes);
        EXPECT_EQ(ReadBytes(moved->string() + "-wal"), "wal bytes");
        EXPECT_TRUE(fs::exists(moved->string() + "-shm"));
        EXPECT_EQ(ReadBytes(folder / "notes.txt"), "keep me");
        EXPECT_EQ(ReadBytes(folder / "save.db.bak"), "an old backup");

        store->Set("player", "{}");
        ASSERT_TRUE(store->Flush());
        store.reset();
        Engine::LogCapture quiet;
        store = Engine::SqliteStore::Open(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Get("player"), "{}");
        EXPECT_TRUE(quiet.Lines().empty());
    }
}

const std::vector<std::pair<std::string, std::string>> SaveRecords {
    { "level", R"({"CountLoseLevel":1})" },
    { "player", R"({"Level":4})" },
    { "settings", R"({"MusicEnabled":true})" },
    { "tutorial", R"({"CompletedTutorials":[]})" },
};

int IndexPage(const fs::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int page = 0;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_records_1'", -1,
               &statement, nullptr)
            == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        page = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return page;
}

// The store's own file holding the save records, closed so that all of it is in the main file.
void MakeSave(const fs::path& file)
{
    auto store = Engine::SqliteStore::Open(file);
    ASSERT_TRUE(store);
    for (const auto& [key, text] : SaveRecords)
        store->Set(key, text);
    ASSERT_TRUE(store->Flush());
}

// Overwrites the key index page of a save made by MakeSave with the same page of another
// save that lists the same keys under other row ids. Each page is sound on its own, so the
// quick check passes the file, but a record looked up by key is not where the index says.
void DamageIndex(const fs::path& file, const fs::path& scratch)
{
    MakeSave(scratch);
    Exec(scratch, "UPDATE records SET rowid = rowid + 100");
    const int page = IndexPage(file);
    ASSERT_GT(page, 1);
    ASSERT_EQ(IndexPage(scratch), page);
    const std::size_t size = 4096, offset = static_cast<std::size_t>(page - 1) * size;
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), offset + size);
    bytes.replace(offset, size, ReadBytes(scratch).substr(offset, size));
    WriteBytes(file, bytes);
}

std::string Pragma(const fs::path& file, const char* pragma)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}

std::vector<fs::path> DamagedCopies(const fs::path& folder)
{
    std::vector<fs::path> copies;
    for (const std::string& name : FileNames(folder)) {
        if (name.rfind("save.db.damaged-", 0) == 0 && name.find('-', 16) == std::string::npos)
            copies.push_back(folder / name);
    }
    return copies;
}

// The player's records survive a write, a flush and a restart, and the damaged file is kept.
void ExpectSaveKept(const fs::path& file, const std::string& damagedBytes)
{
    auto store = Engine::SqliteStore::Open(file);
    ASSERT_TRUE(store);
    store->Set("player", R"({"Level":5})");
    ASSERT_TRUE(store->Flush());
    store.reset();
    Engine::LogCapture quiet;
    store = Engine::SqliteStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(quiet.Lines().empty());
    for (const auto& [key, text] : SaveRecords)
        EXPECT_EQ(store->Get(key), key == "player" ? R"({"Level":5})" : text) << key;
    auto copies = DamagedCopies(file.parent_path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadBytes(copies[0]) == damagedBytes);
}

// A key index that disagrees with its records passes the quick check; the full check at open
// finds it, and the records, all readable past the index, carry over into the fresh store.
TEST(SqliteStore, DamagedIndexIsFoundAtOpenAndItsRecordsCarryOver)
{
    TestHelpers::TempFolder folder;
    const fs::path file = folder / "save.db";
    MakeSave(file);
    DamageIndex(file, folder / "scratch.db");
    ASSERT_EQ(Pragma(file, "PRAGMA quick_check"), "ok");
    const std::string damagedBytes = ReadBytes(file);
    {
        Engine::LogCapture log;
        auto store = Engine::SqliteStore::Open(file);
        ASSERT_TRUE(store);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning, "integrity_check: row 1 missing from index"), 1) << log.Lines()[0].text;
        EXPECT_EQ(log.Count(LogLevel::Warning, "with 4 readable records"), 1);
        for (const auto& [key, text] : SaveRecords)
            EXPECT_EQ(store->Get(key), text) << key;
    }
    ExpectSaveKept(file, damagedBytes);
}

// Damage that appears under an open store (the disk, another program) and that a later read
// or flush meets is handled as at open: the file is set aside as it is, the readable records
// carry over, and the read or flush goes through on the fresh store.
TEST(SqliteStore, DamageMetByALaterReadOrFlushIsHandledAsAtOpen)
{
    const struct {
        const char* name;
        std::function<void(Engine::SqliteStore&)> meet;
    } cases[] = {
        { "read", [](Engine::SqliteStore& store) { EXPECT_EQ(store.Get("player"), SaveRecords[1].second); } },
        { "flush",
            [](Engine::SqliteStore& store) {
                store.Set("player", R"({"Level":6})");
                EXPECT_TRUE(store.Flush());
                EXPECT_EQ(store.Get("player"), R"({"Level":6})");
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHelpers::TempFolder folder;
        const fs::path file = folder / "save.db";
        MakeSave(file);
        auto store = Engine::SqliteStore::Open(file);
        ASSERT_TRUE(store);
        DamageIndex(file, folder / "scratch.db");
        // Another connection's write makes the store drop the pages it had cached.
        Exec(file, "PRAGMA user_version = 1");
        const std::string damagedBytes = ReadBytes(file);
        {
            Engine::LogCapture log;
            c.meet(*store);
            EXPECT_EQ(log.Count(LogLevel::Warning, "is damaged"), 1);
            EXPECT_EQ(log.Count(LogLevel::Warning, "with 4 readable records"), 1);
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(store->Get("level"), SaveRecords[0].second);
        }
        store.reset();
        Engine::LogCapture quiet;
        ExpectSaveKept(file, damagedBytes);
    }
}

// Damage found twice within one second must not overwrite the first copy.
TEST(SqliteStore, SecondDamagedCopyGetsItsOwnName)
{
    TestHelpers::TempFolder folder;
    const fs::path file = folder / "save.db";
    Engine::LogCapture log;
    for (const char* bytes : { "first garbage", "second garbage" }) {
        WriteBytes(file, std::string(4096, bytes[0]) + bytes);
        ASSERT_TRUE(Engine::SqliteStore::Open(file));
    }
    std::set<std::string> copies;
    for (const std::string& name : FileNames(folder.Path())) {
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos
            && name.find("-shm") == std::string::npos)
            copies.insert(ReadBytes(folder / name));
    }
    EXPECT_EQ(copies,
        (std::set<std::string> {
            std::string(4096, 'f') + "first garbage", std::string(4096, 's') + "second garbage" }));
}

// The journal mode is recorded in the file header: 2 for the write-ahead log, 1 for a rollback journal.
TEST(SqliteStore, JournalModeIsAnOption)
{
    const struct {
        Engine::JournalMode mode;
        char headerVersion;
    } cases[] = { { Engine::JournalMode::WriteAheadLog, 2 }, { Engine::JournalMode::Rollback, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.headerVersion));
        TestHelpers::TempFolder folder;
        auto store = Engine::SqliteStore::Open(folder / "save.db", c.mode);
        ASSERT_TRUE(store);
        store->Set("a", "1");
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(ReadBytes(folder / "save.db").at(18), c.headerVersion);
        store.reset();
        store = Engine::SqliteStore::Open(folder / "save.db", c.mode);
        EXPECT_EQ(store->Get("a"), "1");
    }
}

TEST(SqliteStore, UnopenableLocationGivesNoStore)
{
    TestHelpers::TempFolder folder;
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::SqliteStore::Open(folder / "missing" / "save.db"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot be opened"), 1);
    // A folder where the file should be is not damage: it is reported and left alone.
    fs::create_directory(folder / "save.db");
    EXPECT_FALSE(Engine::SqliteStore::Open(folder / "save.db"));
    EXPECT_TRUE(fs::is_directory(folder / "save.db"));
    EXPECT_EQ(FileNames(folder.Path()), (std::set<std::string> { "save.db" }));
}

TEST(SaveStore, CreatesFolderAndKeepsProgress)
{
    TestHelpers::TempFolder folder;
    const fs::path saves = folder / "data" / "turnup";
    {
        auto store = Engine::OpenSaveStore(saves);
        EXPECT_TRUE(store->IsPersistent());
        store->Set("settings", "{}");
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_TRUE(fs::is_regular_file(saves / Engine::SaveFileName));
    EXPECT_EQ(Engine::OpenSaveStore(saves)->Get("settings"), "{}");
}

// The game must run even when nothing can be saved: it falls back to memory and says so.
TEST(SaveStore, UnusableFolderFallsBackToMemory)
{
    TestHelpers::TempFolder folder;
    WriteBytes(folder / "blocker", "a file, not a folder");
    Engine::LogCapture log;
    auto store = Engine::OpenSaveStore(folder / "blocker" / "turnup");
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Warning, "this session only"), 1);
    store->Set("player", "{}");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->Get("player"), "{}");
    EXPECT_EQ(ReadBytes(folder / "blocker"), "a file, not a folder");
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : _name(name)
    {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SaveStore, DefaultFolderFollowsTheDataHome)
{
    const struct {
        const char* dataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        { "/data", "/home/p", "/data/turnup" },
        { nullptr, "/home/p", "/home/p/.local/share/turnup" },
        { "", "/home/p", "/home/p/.local/share/turnup" },
        { "relative/data", "/home/p", "/home/p/.local/share/turnup" },
        { nullptr, nullptr, "" },
    };
    for (const auto& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Engine::DefaultSaveFolder(), fs::path(c.expected)) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

}
