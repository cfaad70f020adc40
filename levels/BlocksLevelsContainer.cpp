/*
 * Maps a level index over the whole catalogue to a block and a place inside it. Load fills
 * blocksLevels and the matching entry paths, and Init turns them into the running totals in
 * sortedBlocks. The lookups read only sortedBlocks, so Init must run after the list changes.
 */
#include "levels/BlocksLevelsContainer.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::DB {

void BlocksLevelsContainer::Init()
{
    sortedBlocks.clear();
    // Wide, so no run of blocks can overflow the sum before the cap is seen.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < blocksLevels.size(); ++i) {
        const BlockLevels& block = blocksLevels[i];
        // A list passed to the constructor has no recorded paths, so one is built from the index.
        std::string entry = i < _entryPaths.size() ? _entryPaths[i] : Engine::Str("/blocksLevels/", i);
        if (block.CountLevels <= 0) {
            Engine::Log::Warning(Engine::Str(_file, ": ", entry, "/CountLevels: block \"", block.NameBlock,
                "\" must hold at least 1 level, got ", block.CountLevels, "; block skipped"));
            continue;
        }
        if (total + block.CountLevels > MaxCatalogueLevels) {
            Engine::Log::Warning(Engine::Str(_file, ": ", entry, "/CountLevels: block \"", block.NameBlock,
                "\" would take the catalogue past ", MaxCatalogueLevels, " levels; block skipped"));
            // The total stays as it was, so a later, smaller block may still fit.
            continue;
        }
        total += block.CountLevels;
        sortedBlocks.emplace_back(static_cast<int>(total), block.NameBlock);
    }
}

std::size_t BlocksLevelsContainer::FindBlock(int levelIndex) const
{
    if (levelIndex < 0)
        return sortedBlocks.size();
    std::size_t i = 0;
    // Blocks of 10 and 5 levels have keys 10 and 15. Level 9 stops at block 0; level 10 passes key
    // 10 and stops at block 1; level 15 runs off the end.
    while (i < sortedBlocks.size() && sortedBlocks[i].first <= levelIndex)
        ++i;
    return i;
}

std::optional<std::string> BlocksLevelsContainer::GetBlockName(int levelIndex) const
{
    std::size_t i = FindBlock(levelIndex);
    if (i == sortedBlocks.size())
        return std::nullopt;
    return sortedBlocks[i].second;
}

int BlocksLevelsContainer::GetLevelIndexInBlock(int levelIndex) const
{
    std::size_t i = FindBlock(levelIndex);
    // The first block has no earlier total to subtract. In the example above, level 12 lies in
    // block 1 and gives 12 - 10 = 2.
    if (i == 0 || i == sortedBlocks.size())
        return levelIndex;
    return levelIndex - sortedBlocks[i - 1].first;
}

void BlocksLevelsContainer::Load(const Engine::JsonReader& json)
{
    Core::AssetFields::Read(json, *this);
    _file = json.File();
    // The two lists are cleared and filled together, because Init pairs them by index.
    blocksLevels.clear();
    _entryPaths.clear();
    for (const auto& entry : json.Array("blocksLevels")) {
        blocksLevels.push_back(BlockLevels::FromJson(entry));
        _entryPaths.push_back(entry.Path());
    }
}

Engine::Json BlocksLevelsContainer::ToJson() const
{
    return Engine::Json { { "blocksLevels", Core::AssetFields::Detail::MemberToJson(blocksLevels) } };
}

}
