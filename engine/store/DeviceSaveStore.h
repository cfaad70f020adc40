#pragma once
#include "engine/store/IKeyValueStore.h"

#include <memory>

namespace Engine {

// The save store of the machine the game runs on.
//
// On the desktop: OpenSaveStore(DefaultSaveFolder()).
//
// In the browser: before main runs, the page mounts its save folder on the browser's
// IndexedDB and fills it from there (app/web/page.js). The store is save.db in it with a
// rollback journal (WAL needs shared memory, which the browser's file system lacks), and
// every flush that wrote something is copied back to IndexedDB, so a reload finds the last
// flushed state. When the page could not read the stored saves, the game runs on an
// in-memory store after a warning, rather than overwrite them with a fresh save.
std::unique_ptr<IKeyValueStore> OpenDeviceSaveStore();

}
