#pragma once
#include "engine/store/BufferedStore.h"

#include <filesystem>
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
    // quick check is moved aside with its journal files (<name>.damaged-<UTC time>, and
    // -wal, -shm, -journal after that), one warning says what was wrong, and a fresh store
    // begins. Returns null after a warning when no store can be opened there at all.
    static std::unique_ptr<SqliteStore> Open(
        const std::filesystem::path& file, JournalMode journal = JournalMode::WriteAheadLog);
    ~SqliteStore() override;

    const std::filesystem::path& GetPath() const { return _path; }
    bool IsPersistent() const override { return true; }

private:
    SqliteStore(std::filesystem::path path, std::unique_ptr<SqliteConnection> connection);

    std::optional<std::string> ReadCommitted(std::string_view key) const override;
    std::vector<std::string> CommittedKeys() const override;
    std::vector<AsideRecord> CommittedAside() const override;
    bool Commit(const Changes& changes) override;
    void WarnReadFailed(std::string_view what) const;

    std::filesystem::path _path;
    std::unique_ptr<SqliteConnection> _connection;
};

}
