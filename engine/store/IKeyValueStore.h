#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A copy of a record that could not be read, kept apart from the records: it is never
// loaded as game state again, but it is not lost either.
struct AsideRecord {
    std::string key;
    std::string text;

    bool operator==(const AsideRecord&) const = default;
};

// Text records by key, kept on the device. Every write is seen by later reads at once;
// only Flush makes the writes durable, all of them together or none.
class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;

    virtual bool Has(std::string_view key) const = 0;
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, std::string_view text) = 0;
    virtual void Delete(std::string_view key) = 0;
    // Removes every record. Set-aside copies stay: they are kept for the player, not for the game.
    virtual void DeleteAll() = 0;
    // Record keys in ascending byte order.
    virtual std::vector<std::string> Keys() const = 0;

    // Keeps a copy of a damaged record in an area of its own. Copies are only ever added,
    // so several copies under one key all stay, oldest first. Durable with the next Flush.
    virtual void SetAside(std::string_view key, std::string_view text) = 0;
    virtual std::vector<AsideRecord> AsideRecords() const = 0;

    // Makes every write since the last successful flush durable in one step. On failure
    // none of them is durable, a warning says why, and they stay pending for the next flush.
    [[nodiscard]] virtual bool Flush() = 0;
    // True while writes wait for a flush.
    virtual bool HasPendingWrites() const = 0;
    // False when flushed writes last only as long as the process (the in-memory store),
    // so the game can tell the player that progress will not be kept.
    virtual bool IsPersistent() const = 0;
};

}
