#include "engine/store/SqliteStore.h"

#include "engine/Log.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* CreateTables = "CREATE TABLE IF NOT EXISTS records ("
                                     "key TEXT PRIMARY KEY NOT NULL, text TEXT NOT NULL);"
                                     "CREATE TABLE IF NOT EXISTS set_aside ("
                                     "id INTEGER PRIMARY KEY, key TEXT NOT NULL, text TEXT NOT NULL, "
                                     "time TEXT NOT NULL);";

// Another copy of the game may hold the file for a moment; wait rather than fail at once.
constexpr int BusyTimeoutMs = 2000;

// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr std::array<const char*, 3> CompanionSuffixes { "-wal", "-shm", "-journal" };

bool IsDamage(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Binds without copying: every statement is reset before the bound text goes away. An empty
// view may carry no pointer, and a null pointer would bind SQL NULL instead of "".
bool BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// Steps a statement that returns no rows; the result code, with the message on failure.
int Run(sqlite3_stmt* statement, std::string* error)
{
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE && error)
        *error = sqlite3_errmsg(sqlite3_db_handle(statement));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
}

std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
}

// Renames the file and its companions to a name no file has yet, so nothing of the
// player's is overwritten. Returns the new name of the main file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error)
{
    std::string base = file.filename().string() + ".damaged-" + UtcStamp();
    std::filesystem::path target;
    for (int attempt = 1;; ++attempt) {
        if (attempt > 100) {
            error = "every name for the damaged copy is taken";
            return std::nullopt;
        }
        target = file.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        bool taken = Exists(target);
        for (const char* suffix : CompanionSuffixes)
            taken = taken || Exists(WithSuffix(target, suffix));
        if (!taken)
            break;
    }
    std::error_code code;
    std::filesystem::rename(file, target, code);
    if (code) {
        error = Str("cannot rename ", file.string(), ": ", code.message());
        return std::nullopt;
    }
    // A journal left behind would be replayed into the fresh store, so failing here fails the whole move.
    for (const char* suffix : CompanionSuffixes) {
        std::filesystem::path companion = WithSuffix(file, suffix);
        if (!Exists(companion))
            continue;
        std::filesystem::rename(companion, WithSuffix(target, suffix), code);
        if (code) {
            error = Str("moved the database to ", target.string(), " but cannot rename ", companion.string(), ": ",
                code.message());
            return std::nullopt;
        }
    }
    return target;
}

}

// The open database and its statements, prepared once.
struct SqliteConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* aside = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* insertAside = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~SqliteConnection()
    {
        for (sqlite3_stmt* statement :
            { select, keys, aside, upsert, remove, removeAll, insertAside, begin, commit, rollback })
            sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

namespace {

enum class Outcome { Opened, Damaged, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string reason;
};

// The columns of one of our tables, as pragma_table_info lists them.
struct Layout {
    const char* table;
    const char* query;
    std::vector<std::string> columns;
};
const Layout RecordsLayout { "records", "SELECT name FROM pragma_table_info('records') ORDER BY cid",
    { "key", "text" } };
const Layout AsideLayout { "set_aside", "SELECT name FROM pragma_table_info('set_aside') ORDER BY cid",
    { "id", "key", "text", "time" } };

// Runs a statement and collects the first column of its rows.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK)
        return code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        rows.push_back(ColumnText(statement, 0));
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

Attempt Fault(int code, std::string reason)
{
    return { IsDamage(code) ? Outcome::Damaged : Outcome::Failed, std::move(reason) };
}

Attempt Connect(SqliteConnection& connection, const std::filesystem::path& file, JournalMode journal)
{
    int code = sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK)
        return { Outcome::Failed, connection.Message() };
    sqlite3* db = connection.db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // Until the file is known to be sound, closing must not checkpoint a journal into it:
    // a damaged file is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The full check, not the quick one: only it compares the key index with the records, and
    // a record behind a damaged index cannot be read back or written over.
    std::vector<std::string> problems;
    code = Query(db, "PRAGMA integrity_check", problems);
    if (code != SQLITE_OK)
        return Fault(code, connection.Message());
    if (problems.empty() || problems.front() != "ok") {
        std::string reason = "integrity_check: " + (problems.empty() ? std::string("no answer") : problems.front());
        // The check's answer spans lines; a log line should not.
        for (char& letter : reason) {
            if (letter == '\n')
                letter = ' ';
        }
        if (problems.size() > 1)
            reason += Str(" (and ", problems.size() - 1, " more problems)");
        return { Outcome::Damaged, reason };
    }

    // Only a file laid out as ours is changed at all; anything else is kept as found.
    for (const Layout& layout : { RecordsLayout, AsideLayout }) {
        std::vector<std::string> columns;
        code = Query(db, layout.query, columns);
        if (code != SQLITE_OK)
            return Fault(code, connection.Message());
        if (!columns.empty() && columns != layout.columns)
            return { Outcome::Damaged, Str("its table ", layout.table, " has another layout") };
    }

    const char* wanted = journal == JournalMode::WriteAheadLog ? "wal" : "delete";
    std::vector<std::string> mode;
    code = Query(
        db, journal == JournalMode::WriteAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", mode);
    if (code != SQLITE_OK)
        return Fault(code, connection.Message());
    if (mode.empty() || mode.front() != wanted) {
        // Still atomic, only through the other journal; worth knowing, not worth stopping for.
        Log::Warning(Str("Save store ", file.string(), ": journal mode ", wanted, " refused, using ",
            mode.empty() ? std::string("the previous one") : mode.front()));
    }
    std::vector<std::string> none;
    code = Query(db, "PRAGMA synchronous=FULL", none);
    if (code == SQLITE_OK)
        code = sqlite3_exec(db, CreateTables, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return Fault(code, connection.Message());

    struct Prepared {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Prepared statements[] = {
        { &connection.select, "SELECT text FROM records WHERE key = ?1" },
        { &connection.keys, "SELECT key FROM records ORDER BY key" },
        { &connection.aside, "SELECT key, text FROM set_aside ORDER BY id" },
        { &connection.upsert,
            "INSERT INTO records (key, text) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET text = excluded.text" },
        { &connection.remove, "DELETE FROM records WHERE key = ?1" },
        { &connection.removeAll, "DELETE FROM records" },
        { &connection.insertAside, "INSERT INTO set_aside (key, text, time) VALUES (?1, ?2, ?3)" },
        { &connection.begin, "BEGIN IMMEDIATE" },
        { &connection.commit, "COMMIT" },
        { &connection.rollback, "ROLLBACK" },
    };
    for (const Prepared& prepared : statements) {
        code = sqlite3_prepare_v3(db, prepared.sql, -1, SQLITE_PREPARE_PERSISTENT, prepared.statement, nullptr);
        if (code != SQLITE_OK)
            return Fault(code, connection.Message());
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return { Outcome::Opened, {} };
}

using RecordWrites = std::map<std::string, std::optional<std::string>, std::less<>>;

// Runs one transaction: the wipe, the record writes (a key without text is a delete), then
// the set-aside copies, stamped with their own times or, without them, with now. The code
// that stopped it (SQLITE_DONE when it went through), and its message.
int Transact(SqliteConnection& c, bool deleteAll, const RecordWrites& records, const std::vector<AsideRecord>& aside,
    const std::vector<std::string>* asideTimes, std::string& error)
{
    int code = SQLITE_DONE;
    auto write = [&](sqlite3_stmt* statement) { return (code = Run(statement, &error)) == SQLITE_DONE; };
    auto bind = [&](sqlite3_stmt* statement, int index, std::string_view text) {
        if (BindText(statement, index, text))
            return true;
        code = sqlite3_errcode(c.db);
        error = c.Message();
        return false;
    };

    bool ok = write(c.begin);
    if (ok && deleteAll)
        ok = write(c.removeAll);
    for (auto record = records.begin(); ok && record != records.end(); ++record) {
        const auto& [key, text] = *record;
        if (text)
            ok = bind(c.upsert, 1, key) && bind(c.upsert, 2, *text) && write(c.upsert);
        else
            ok = bind(c.remove, 1, key) && write(c.remove);
    }
    std::string now = aside.empty() ? std::string() : UtcStamp();
    for (std::size_t i = 0; ok && i < aside.size(); ++i) {
        ok = bind(c.insertAside, 1, aside[i].key) && bind(c.insertAside, 2, aside[i].text)
            && bind(c.insertAside, 3, asideTimes ? (*asideTimes)[i] : now) && write(c.insertAside);
    }
    if (ok)
        ok = write(c.commit);
    if (!ok && !sqlite3_get_autocommit(c.db))
        Run(c.rollback, nullptr);
    return code;
}

// What could still be read from a damaged file laid out as ours.
struct Rescued {
    RecordWrites records;
    std::vector<AsideRecord> aside;
    std::vector<std::string> asideTimes;
};

// Calls the row callback until the first row that fails; the rows before it are kept.
void ReadRows(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            row(statement);
    }
    sqlite3_finalize(statement);
}

bool HasLayout(sqlite3* db, const Layout& layout)
{
    std::vector<std::string> found;
    return Query(db, layout.query, found) == SQLITE_OK && found == layout.columns;
}

Rescued Rescue(sqlite3* db)
{
    Rescued rescued;
    if (!db || !HasLayout(db, RecordsLayout))
        return rescued;
    // Damage stops a scan at the first unreadable page, so the rows are gathered three ways:
    // a scan of the table past its key index, the row ids the index still lists, and each
    // of those rows read on its own, so that one damaged page costs only its own records.
    std::set<std::int64_t> read;
    auto keep = [&](sqlite3_stmt* row) {
        if (read.insert(sqlite3_column_int64(row, 0)).second)
            rescued.records.insert_or_assign(ColumnText(row, 1), ColumnText(row, 2));
    };
    ReadRows(db, "SELECT rowid, key, text FROM records NOT INDEXED", keep);
    std::vector<std::int64_t> listed;
    ReadRows(db, "SELECT rowid FROM records INDEXED BY sqlite_autoindex_records_1 ORDER BY key",
        [&](sqlite3_stmt* row) { listed.push_back(sqlite3_column_int64(row, 0)); });
    sqlite3_stmt* byRow = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, text FROM records WHERE rowid = ?1", -1, &byRow, nullptr)
        == SQLITE_OK) {
        for (std::int64_t id : listed) {
            if (read.contains(id))
                continue;
            sqlite3_bind_int64(byRow, 1, id);
            if (sqlite3_step(byRow) == SQLITE_ROW)
                keep(byRow);
            sqlite3_reset(byRow);
        }
    }
    sqlite3_finalize(byRow);
    if (HasLayout(db, AsideLayout)) {
        ReadRows(db, "SELECT key, text, time FROM set_aside ORDER BY id", [&](sqlite3_stmt* row) {
            rescued.aside.push_back({ ColumnText(row, 0), ColumnText(row, 1) });
            rescued.asideTimes.push_back(ColumnText(row, 2));
        });
    }
    return rescued;
}

// Sets a damaged file aside exactly as it is, with its journal files, and opens a fresh store
// in its place holding every record that could still be read. One warning tells what
// happened. False, and no connection, when no fresh store could be made.
bool ReplaceDamaged(std::unique_ptr<SqliteConnection>& connection, const std::filesystem::path& file,
    JournalMode journal, const std::string& reason)
{
    Rescued rescued = Rescue(connection->db);
    // Closing must not checkpoint the journal into the damaged file.
    if (connection->db)
        sqlite3_db_config(connection->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    connection.reset();
    std::string error;
    auto moved = MoveAside(file, error);
    if (!moved) {
        Log::Warning(Str("Save store ", file.string(), " is damaged (", reason,
            ") and could not be moved aside: ", error, "; the file is left as it was"));
        return false;
    }
    connection = std::make_unique<SqliteConnection>();
    Attempt attempt = Connect(*connection, file, journal);
    if (attempt.outcome != Outcome::Opened) {
        connection.reset();
        Log::Warning(Str("Save store ", file.string(), " is damaged (", reason, "); moved it aside as ",
            moved->filename().string(), " but no fresh store can be opened: ", attempt.reason));
        return false;
    }
    std::string kept = Str(rescued.records.size(), " readable records");
    if (!rescued.records.empty() || !rescued.aside.empty()) {
        std::string failed;
        if (Transact(*connection, false, rescued.records, rescued.aside, &rescued.asideTimes, failed) != SQLITE_DONE)
            kept = Str("none of its records (", failed, ")");
    }
    Log::Warning(Str("Save store ", file.string(), " is damaged (", reason, "); moved it aside as ",
        moved->filename().string(), " and started a fresh store with ", kept));
    return true;
}

}

namespace {

// Opens the file's store, replacing a damaged one; null after a warning when it cannot.
std::unique_ptr<SqliteConnection> OpenFile(const std::filesystem::path& file, JournalMode journal)
{
    auto connection = std::make_unique<SqliteConnection>();
    Attempt attempt = Connect(*connection, file, journal);
    if (attempt.outcome == Outcome::Damaged)
        return ReplaceDamaged(connection, file, journal, attempt.reason) ? std::move(connection) : nullptr;
    if (attempt.outcome != Outcome::Opened) {
        Log::Warning(Str("Save store ", file.string(), " cannot be opened: ", attempt.reason));
        return nullptr;
    }
    return connection;
}

}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, JournalMode journal)
{
    bool found = Exists(file);
    for (const char* suffix : CompanionSuffixes)
        found = found || Exists(WithSuffix(file, suffix));
    if (!found) {
        // A new player's file is made by the first flush: making it takes several synced
        // writes, which the start of the game need not wait for. The folder must take it.
        std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
        if (access(folder.c_str(), W_OK | X_OK) != 0) {
            Log::Warning(Str("Save store ", file.string(), " cannot be opened: ", std::strerror(errno)));
            return nullptr;
        }
        return std::unique_ptr<SqliteStore>(new SqliteStore(file, journal, nullptr));
    }
    auto connection = OpenFile(file, journal);
    return connection ? std::unique_ptr<SqliteStore>(new SqliteStore(file, journal, std::move(connection))) : nullptr;
}

SqliteStore::SqliteStore(std::filesystem::path path, JournalMode journal, std::unique_ptr<SqliteConnection> connection)
    : _path(std::move(path))
    , _journal(journal)
    , _connection(std::move(connection))
    , _fileMade(_connection != nullptr)
{
}

SqliteStore::~SqliteStore() = default;

bool SqliteStore::Recover(int code, std::string_view what) const
{
    if (!IsDamage(code) || !_connection)
        return false;
    return ReplaceDamaged(_connection, _path, _journal, Str(what, ": ", _connection->Message()));
}

bool SqliteStore::Read(std::string_view what, const std::function<int(SqliteConnection&)>& read) const
{
    if (!_fileMade)
        return true;
    int code = _connection ? read(*_connection) : SQLITE_CANTOPEN;
    if (code != SQLITE_DONE && Recover(code, Str("reading ", what)))
        code = read(*_connection);
    if (code == SQLITE_DONE)
        return true;
    Log::Warning(Str("Save store ", _path.string(), ": reading ", what,
        " failed: ", _connection ? _connection->Message() : std::string("the damaged file could not be replaced")));
    return false;
}

std::optional<std::string> SqliteStore::ReadCommitted(std::string_view key) const
{
    std::optional<std::string> text;
    Read(Str("record \"", key, "\""), [&](SqliteConnection& c) {
        text.reset();
        sqlite3_stmt* statement = c.select;
        if (!BindText(statement, 1, key))
            return sqlite3_errcode(c.db);
        int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            text = ColumnText(statement, 0);
            code = SQLITE_DONE;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return code;
    });
    return text;
}

std::vector<std::string> SqliteStore::CommittedKeys() const
{
    std::vector<std::string> keys;
    Read("the keys", [&](SqliteConnection& c) {
        keys.clear();
        int code;
        while ((code = sqlite3_step(c.keys)) == SQLITE_ROW)
            keys.push_back(ColumnText(c.keys, 0));
        sqlite3_reset(c.keys);
        return code;
    });
    return keys;
}

std::vector<AsideRecord> SqliteStore::CommittedAside() const
{
    std::vector<AsideRecord> records;
    Read("the set-aside records", [&](SqliteConnection& c) {
        records.clear();
        int code;
        while ((code = sqlite3_step(c.aside)) == SQLITE_ROW)
            records.push_back({ ColumnText(c.aside, 0), ColumnText(c.aside, 1) });
        sqlite3_reset(c.aside);
        return code;
    });
    return records;
}

bool SqliteStore::Commit(const Changes& changes)
{
    std::string error;
    auto apply
        = [&] { return Transact(*_connection, changes.deleteAll, changes.records, changes.aside, nullptr, error); };
    if (!_fileMade) {
        _connection = OpenFile(_path, _journal);
        if (!_connection)
            return false;
        _fileMade = true;
    }
    int code = _connection ? apply() : SQLITE_CANTOPEN;
    if (code != SQLITE_DONE && Recover(code, "flushing"))
        code = apply();
    if (code == SQLITE_DONE)
        return true;
    if (!_connection)
        error = "the damaged file could not be replaced";
    Log::Warning(Str("Save store ", _path.string(), ": flush failed (", error, "); the changes stay pending"));
    return false;
}

}
