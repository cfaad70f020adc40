/*
 * Forwards a flush to the wrapped store and, if it succeeds, runs the callback when one was given.
 */
#include "engine/store/SyncedStore.h"

namespace Engine {

SyncedStore::SyncedStore(std::unique_ptr<IKeyValueStore> store, std::function<void()> sync)
    : _store(std::move(store))
    , _sync(std::move(sync))
{
}

bool SyncedStore::Flush()
{
    // Read before the flush, which may clear it.
    bool hadWrites = _store->HasPendingWrites();
    if (!_store->Flush())
        return false;
    if (hadWrites && _sync)
        _sync();
    return true;
}

}
