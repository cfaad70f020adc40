/*
 * Chooses the save folder and opens the SQLite store in it, falling back to a MemoryStore on each
 * failure, so callers get a usable store rather than null.
 */
#include "engine/store/SaveStore.h"

#include "engine/Log.h"
#include "engine/store/MemoryStore.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

namespace {

std::unique_ptr<IKeyValueStore> SessionOnly(std::string_view why)
{
    Log::Warning(Str(why, "; progress is kept for this session only"));
    return std::make_unique<MemoryStore>();
}

}

std::filesystem::path DefaultSaveFolder()
{
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules ask.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset, here and for HOME.
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / "turnup";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "turnup";
    // OpenSaveStore takes the empty path as its cue for the in-memory store.
    return {};
}

std::unique_ptr<IKeyValueStore> OpenSaveStore(const std::filesystem::path& folder, JournalMode journal)
{
    if (folder.empty())
        return SessionOnly("No save folder: neither XDG_DATA_HOME nor HOME is set");
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, error);
    if (error)
        return SessionOnly(Str("Save folder ", folder.string(), " cannot be created: ", error.message()));
    // Open returns null after logging its own reason, so the warning below is a second one that
    // tells what it means for progress.
    if (auto store = SqliteStore::Open(folder / SaveFileName, journal))
        return store;
    return SessionOnly(Str("No save store in ", folder.string()));
}

}
