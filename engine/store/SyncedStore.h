#pragma once
#include "engine/store/IKeyValueStore.h"

#include <functional>
#include <memory>

namespace Engine {

// A store whose flushes are copied on somewhere else once they are durable: the browser
// keeps the save folder in memory and copies it to its own storage (IndexedDB) with `sync`.
// `sync` runs after each flush that made writes durable, never after a failed one and not
// for a flush that had nothing to write.
class SyncedStore final : public IKeyValueStore {
public:
    SyncedStore(std::unique_ptr<IKeyValueStore> store, std::function<void()> sync);

    bool Has(std::string_view key) const override { return _store->Has(key); }
    std::optional<std::string> Get(std::string_view key) const override { return _store->Get(key); }
    void Set(std::string_view key, std::string_view text) override { _store->Set(key, text); }
    void Delete(std::string_view key) override { _store->Delete(key); }
    void DeleteAll() override { _store->DeleteAll(); }
    std::vector<std::string> Keys() const override { return _store->Keys(); }
    void SetAside(std::string_view key, std::string_view text) override { _store->SetAside(key, text); }
    std::vector<AsideRecord> AsideRecords() const override { return _store->AsideRecords(); }
    [[nodiscard]] bool Flush() override;
    bool HasPendingWrites() const override { return _store->HasPendingWrites(); }
    bool IsPersistent() const override { return _store->IsPersistent(); }

private:
    std::unique_ptr<IKeyValueStore> _store;
    std::function<void()> _sync;
};

}
