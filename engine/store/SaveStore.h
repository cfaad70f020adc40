#pragma once
#include "engine/store/IKeyValueStore.h"
#include "engine/store/SqliteStore.h"

#include <filesystem>
#include <memory>

namespace Engine {

// The save file's name inside the save folder.
inline constexpr const char* SaveFileName = "save.db";

// $XDG_DATA_HOME/turnup when that is an absolute path, else $HOME/.local/share/turnup;
// empty when neither variable is set.
std::filesystem::path DefaultSaveFolder();

// Opens <folder>/save.db, creating the folder first. When the folder cannot be made or no
// store can be opened in it, warns and returns an in-memory store: the game runs on, and
// progress lasts for this session only.
std::unique_ptr<IKeyValueStore> OpenSaveStore(
    const std::filesystem::path& folder, JournalMode journal = JournalMode::WriteAheadLog);

}
