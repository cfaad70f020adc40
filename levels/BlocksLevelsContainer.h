#pragma once
#include "core/settings/MySettingsAsset.h"
#include "levels/BlockLevels.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MyGame::Level::DB {

// The catalogue's block list, in play order (resource "BlocksLevelsContainer"):
//
//     {"blocksLevels": [{"NameBlock": "LevelsBlock1", "CountLevels": 10}, ...]}
//
// Init maps the running level total after each block to the block's name, so a block's
// key is the index one past its last level. A block that holds no level would repeat a
// key (or lower it), so Init skips it with a warning, as it does the blocks that would
// take the catalogue past MaxCatalogueLevels.
class BlocksLevelsContainer : public Core::MySettingsAsset<BlocksLevelsContainer> {
public:
    static constexpr const char* ResourceName = "BlocksLevelsContainer";

    BlocksLevelsContainer() = default;
    explicit BlocksLevelsContainer(std::vector<BlockLevels> blocks)
        : blocksLevels(std::move(blocks))
    {
    }

    void Init();
    // The block that holds the level, or nothing at or past the total (and below 0).
    std::optional<std::string> GetBlockName(int levelIndex) const;
    // All levels of all blocks; 0 without blocks.
    int GetLevelsCount() const { return sortedBlocks.empty() ? 0 : sortedBlocks.back().first; }
    // The level's index inside its block; meaningful only where GetBlockName has a name.
    int GetLevelIndexInBlock(int levelIndex) const;

    // The entries are read one by one, to keep where each was read.
    static constexpr auto Fields() { return std::tuple { Core::Known("blocksLevels") }; }
    void Load(const Engine::JsonReader& json);
    Engine::Json ToJson() const;

    std::vector<BlockLevels> blocksLevels;
    // (index one past the block's last level, block name), in block order; keys strictly rise.
    std::vector<std::pair<int, std::string>> sortedBlocks;

private:
    // The entry of sortedBlocks that holds the level, or sortedBlocks.size().
    std::size_t FindBlock(int levelIndex) const;

    // Where the list and each entry were read, for the warnings of Init.
    std::string _file = Engine::Resources::SettingsFile(ResourceName);
    std::vector<std::string> _entryPaths;
};

}
