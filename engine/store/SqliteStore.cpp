#include "engine/store/SqliteStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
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

    std::vector<std::string> problems;
    code = Query(db, "PRAGMA quick_check", problems);
    if (code != SQLITE_OK)
        return Fault(code, connection.Message());
    if (problems.empty() || problems.front() != "ok") {
        std::string reason = "quick_check: " + (problems.empty() ? std::string("no answer") : problems.front());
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
    const struct {
        const char* table;
        const char* query;
        std::vector<std::string> columns;
    } layouts[] = {
        { "records", "SELECT name FROM pragma_table_info('records') ORDER BY cid", { "key", "text" } },
        { "set_aside", "SELECT name FROM pragma_table_info('set_aside') ORDER BY cid",
            { "id", "key", "text", "time" } },
    };
    for (const auto& layout : layouts) {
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

}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, JournalMode journal)
{
    auto connection = std::make_unique<SqliteConnection>();
    Attempt attempt = Connect(*connection, file, journal);
    if (attempt.outcome == Outcome::Damaged) {
        connection.reset();
        std::string error;
        auto moved = MoveAside(file, error);
        if (!moved) {
            Log::Warning(Str("Save store ", file.string(), " is damaged (", attempt.reason,
                ") and could not be moved aside: ", error, "; the file is left as it was"));
            return nullptr;
        }
        Log::Warning(Str("Save store ", file.string(), " is damaged (", attempt.reason, "); moved it aside as ",
            moved->filename().string(), " and started a fresh store"));
        connection = std::make_unique<SqliteConnection>();
        attempt = Connect(*connection, file, journal);
    }
    if (attempt.outcome != Outcome::Opened) {
        Log::Warning(Str("Save store ", file.string(), " cannot be opened: ", attempt.reason));
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(file, std::move(connection)));
}

SqliteStore::SqliteStore(std::filesystem::path path, std::unique_ptr<SqliteConnection> connection)
    : _path(std::move(path))
    , _connection(std::move(connection))
{
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::WarnReadFailed(std::string_view what) const
{
    Log::Warning(Str("Save store ", _path.string(), ": reading ", what, " failed: ", _connection->Message()));
}

std::optional<std::string> SqliteStore::ReadCommitted(std::string_view key) const
{
    sqlite3_stmt* statement = _connection->select;
    std::optional<std::string> text;
    if (!BindText(statement, 1, key)) {
        WarnReadFailed(Str("record \"", key, "\""));
        return text;
    }
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW)
        text = ColumnText(statement, 0);
    else if (code != SQLITE_DONE)
        WarnReadFailed(Str("record \"", key, "\""));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return text;
}

std::vector<std::string> SqliteStore::CommittedKeys() const
{
    sqlite3_stmt* statement = _connection->keys;
    std::vector<std::string> keys;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        keys.push_back(ColumnText(statement, 0));
    if (code != SQLITE_DONE)
        WarnReadFailed("the keys");
    sqlite3_reset(statement);
    return keys;
}

std::vector<AsideRecord> SqliteStore::CommittedAside() const
{
    sqlite3_stmt* statement = _connection->aside;
    std::vector<AsideRecord> records;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        records.push_back({ ColumnText(statement, 0), ColumnText(statement, 1) });
    if (code != SQLITE_DONE)
        WarnReadFailed("the set-aside records");
    sqlite3_reset(statement);
    return records;
}

bool SqliteStore::Commit(const Changes& changes)
{
    SqliteConnection& c = *_connection;
    std::string error;
    auto write = [&](sqlite3_stmt* statement) { return Run(statement, &error) == SQLITE_DONE; };
    auto bind = [&](sqlite3_stmt* statement, int index, std::string_view text) {
        if (BindText(statement, index, text))
            return true;
        error = c.Message();
        return false;
    };

    bool ok = write(c.begin);
    if (ok && changes.deleteAll)
        ok = write(c.removeAll);
    for (auto record = changes.records.begin(); ok && record != changes.records.end(); ++record) {
        const auto& [key, text] = *record;
        if (text)
            ok = bind(c.upsert, 1, key) && bind(c.upsert, 2, *text) && write(c.upsert);
        else
            ok = bind(c.remove, 1, key) && write(c.remove);
    }
    std::string time = changes.aside.empty() ? std::string() : UtcStamp();
    for (auto copy = changes.aside.begin(); ok && copy != changes.aside.end(); ++copy) {
        ok = bind(c.insertAside, 1, copy->key) && bind(c.insertAside, 2, copy->text) && bind(c.insertAside, 3, time)
            && write(c.insertAside);
    }
    if (ok)
        ok = write(c.commit);
    if (ok)
        return true;
    if (!sqlite3_get_autocommit(c.db))
        Run(c.rollback, nullptr);
    Log::Warning(Str("Save store ", _path.string(), ": flush failed (", error, "); the changes stay pending"));
    return false;
}

}
