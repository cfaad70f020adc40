/*
 * Opens the save store for the platform. In the browser it asks the page's script whether the
 * stored saves were loaded and where they are mounted, opens the store there and wraps it so that
 * flushed changes are synced; elsewhere it opens the default folder.
 */
#include "engine/store/DeviceSaveStore.h"

#include "engine/store/SaveStore.h"

#ifdef __EMSCRIPTEN__
#include "engine/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SyncedStore.h"

#include <emscripten.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__

namespace {

// The page's start-up script (app/web/page.js) owns the mount and its copies.
// clang-format off
EM_JS(void, turnup_saves_folder, (char* out, int size), {
    stringToUTF8((Module.turnupSaves && Module.turnupSaves.folder) || "", out, size);
});

EM_JS(int, turnup_saves_loaded, (), {
    return (Module.turnupSaves && Module.turnupSaves.loaded) ? 1 : 0;
});

EM_JS(void, turnup_saves_sync, (), {
    if (Module.turnupSaves)
        Module.turnupSaves.sync();
});
// clang-format on

}

std::unique_ptr<IKeyValueStore> OpenDeviceSaveStore()
{
    // This comes before any file is opened, so a failed load cannot lead to a fresh save being
    // synced over the stored one.
    if (turnup_saves_loaded() == 0) {
        Log::Warning("The saves this browser keeps could not be read; progress is kept for this session only");
        return std::make_unique<MemoryStore>();
    }
    char folder[256] = {};
    turnup_saves_folder(folder, static_cast<int>(sizeof folder));
    auto store = OpenSaveStore(folder, JournalMode::Rollback);
    // The in-memory fallback writes nothing to the folder, so it needs no syncing.
    if (!store->IsPersistent())
        return store;
    return std::make_unique<SyncedStore>(std::move(store), [] { turnup_saves_sync(); });
}

#else

std::unique_ptr<IKeyValueStore> OpenDeviceSaveStore()
{
    return OpenSaveStore(DefaultSaveFolder());
}

#endif

}
