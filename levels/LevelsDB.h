#pragma once
#include "levels/BlockLevelsContainer.h"
#include "levels/BlocksLevelsContainer.h"

#include <map>
#include <optional>
#include <string>

namespace MyGame::Level::DB {

// The level catalogue as the level model uses it. Blocks are loaded on first need and
// kept for the life of the object, and each level handed out is the catalogue's own
// entry, so a level played again in the same run keeps the layout the table settled.
//
// Bad content never stops play: a block that is missing or malformed, or a level past
// the end of its block's list, is replaced by a fresh generated level, with a warning
// once; that stand-in is kept and handed out again for the same index.
class LevelsDB {
public:
    // Reads "BlocksLevelsContainer" and loads the block of `levelIndex` when the
    // catalogue holds it.
    explicit LevelsDB(int levelIndex);
    // Works on the given block list instead of the resource (tools and tests).
    LevelsDB(BlocksLevelsContainer blocksContainer, int levelIndex);

    bool IsLevelExist(int levelIndex) const { return levelIndex >= 0 && levelIndex < GetLevelsCount(); }
    LevelData& GetGameLevel(int levelIndex);
    int GetLevelsCount() const { return _blocksContainer.GetLevelsCount(); }
    const BlocksLevelsContainer& GetBlocksContainer() const { return _blocksContainer; }
    // How many block assets have been read so far (a missing one counts once).
    int GetLoadedBlocksCount() const { return static_cast<int>(_loadedBlocks.size()); }

private:
    // Loads the level's block unless it was tried before; the block's name, or nothing
    // for an index outside the catalogue.
    std::optional<std::string> LoadBlock(int levelIndex);
    LevelData& StandIn(int levelIndex, const std::string& reason);

    BlocksLevelsContainer _blocksContainer;
    // Blocks tried so far; an empty entry is a block whose asset could not be read.
    std::map<std::string, std::optional<BlockLevelsContainer>> _loadedBlocks;
    std::map<int, LevelData> _standIns;
};

}
