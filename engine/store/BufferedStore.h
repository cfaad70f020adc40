#pragma once
#include "engine/store/IKeyValueStore.h"

#include <functional>
#include <map>

namespace Engine {

// The read-your-writes layer both stores share: writes wait here until a flush hands them
// to the durable layer in one piece. Unflushed writes are dropped when the store goes,
// just as a crash would drop them; the game flushes at its save points.
class BufferedStore : public IKeyValueStore {
public:
    bool Has(std::string_view key) const override;
    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view text) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    void SetAside(std::string_view key, std::string_view text) override;
    std::vector<AsideRecord> AsideRecords() const override;
    [[nodiscard]] bool Flush() override;
    bool HasPendingWrites() const override;

protected:
    // Writes waiting for a flush, applied in this order: the wipe, the records, the copies.
    struct Changes {
        bool deleteAll = false;
        // A key without text is a delete.
        std::map<std::string, std::optional<std::string>, std::less<>> records;
        std::vector<AsideRecord> aside;
    };

    virtual std::optional<std::string> ReadCommitted(std::string_view key) const = 0;
    virtual std::vector<std::string> CommittedKeys() const = 0;
    virtual std::vector<AsideRecord> CommittedAside() const = 0;
    // Applies all of the changes, or none of them and returns false after logging why.
    [[nodiscard]] virtual bool Commit(const Changes& changes) = 0;

    void DiscardPending() { _pending = {}; }

private:
    Changes _pending;
};

}
