#pragma once
#include "engine/store/BufferedStore.h"

namespace Engine {

// The store kept in memory: the same buffering as the file store, with the flushed state
// standing in for the device. Serves tests, and the game when no save file can be opened.
class MemoryStore final : public BufferedStore {
public:
    // Makes flushes fail, as a full disk would, until told otherwise.
    void SetFlushFails(bool fails) { _flushFails = fails; }
    // Forgets unflushed writes, as a process killed before its flush would.
    void DropUnflushed() { DiscardPending(); }
    bool IsPersistent() const override { return false; }

private:
    std::optional<std::string> ReadCommitted(std::string_view key) const override;
    std::vector<std::string> CommittedKeys() const override;
    std::vector<AsideRecord> CommittedAside() const override { return _aside; }
    bool Commit(const Changes& changes) override;

    std::map<std::string, std::string, std::less<>> _records;
    std::vector<AsideRecord> _aside;
    bool _flushFails = false;
};

}
