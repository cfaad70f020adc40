#pragma once
#include "engine/store/BufferedStore.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Engine {

// How the file store keeps a flush atomic. The write-ahead log is the default; the
// browser's file system has no shared memory, so it keeps a rollback journal instead.
enum class JournalMode { WriteAheadLog, Rollback };

struct SqliteConnection;

// The store on the device: one SQLite file with a table of key -> text, and a second
// table for set-aside copies. A flush is one transaction with full sync, so a crash at
// any moment leaves exactly the last flushed state.
class SqliteStore final : public BufferedStore {
public:
    // Opens or creates the file. A file that is not a database, is truncated or fails the
    // integrity check is moved aside as it is with its journal files (<name>.damaged-<UTC
    // time>, and -wal, -shm, -journal after that), one warning says what was wrong, and a
    // fresh store begins with every record that could still be read from it. Damage that a
    // later read or flush meets is handled the same way, and the read or flush then runs on
    // the fresh store. A store whose file does not exist yet makes it at its first flush.
    // Returns null after a warning when no store can be opened there at all.
    static std::unique_ptr<SqliteStore> Open(
        const std::filesystem::path& file, JournalMode journal = JournalMode::WriteAheadLog);
    ~SqliteStore() override;

    const std::filesystem::path& GetPath() const { return _path; }
    bool IsPersistent() const override { return true; }

private:
    SqliteStore(std::filesystem::path path, JournalMode journal, std::unique_ptr<SqliteConnection> connection);

    std::optional<std::string> ReadCommitted(std::string_view key) const override;
    std::vector<std::string> CommittedKeys() const override;
    std::vector<AsideRecord> CommittedAside() const override;
    bool Commit(const Changes& changes) override;
    // Runs a read (SQLITE_DONE when it went through); one that meets damage runs once more
    // after the file was replaced. False after a warning when it failed.
    bool Read(std::string_view what, const std::function<int(SqliteConnection&)>& read) const;
    // Replaces the file when the code reports damage; true when a fresh store took its place.
    bool Recover(int code, std::string_view what) const;

    std::filesystem::path _path;
    JournalMode _journal;
    // Reads that meet damage replace the file underneath; what callers see stays the same.
    // Null before the file is made, and when a damaged file could not be replaced.
    mutable std::unique_ptr<SqliteConnection> _connection;
    // False until the first flush makes the file of a new store.
    bool _fileMade = false;
};

}
