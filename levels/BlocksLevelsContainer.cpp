#include "levels/BlocksLevelsContainer.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::DB {

void BlocksLevelsContainer::Init()
{
    sortedBlocks.clear();
    int total = 0;
    for (std::size_t i = 0; i < blocksLevels.size(); ++i) {
        const BlockLevels& block = blocksLevels[i];
        if (block.CountLevels <= 0) {
            std::string entry = i < _entryPaths.size() ? _entryPaths[i] : Engine::Str("/blocksLevels/", i);
            Engine::Log::Warning(Engine::Str(_file, ": ", entry, "/CountLevels: block \"", block.NameBlock,
                "\" must hold at least 1 level, got ", block.CountLevels, "; block skipped"));
            continue;
        }
        total += block.CountLevels;
        sortedBlocks.emplace_back(total, block.NameBlock);
    }
}

std::size_t BlocksLevelsContainer::FindBlock(int levelIndex) const
{
    if (levelIndex < 0)
        return sortedBlocks.size();
    std::size_t i = 0;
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
    if (i == 0 || i == sortedBlocks.size())
        return levelIndex;
    return levelIndex - sortedBlocks[i - 1].first;
}

void BlocksLevelsContainer::Load(const Engine::JsonReader& json)
{
    json.CheckKnown({ "blocksLevels" });
    _file = json.File();
    blocksLevels.clear();
    _entryPaths.clear();
    for (const auto& entry : json.Array("blocksLevels")) {
        blocksLevels.push_back(BlockLevels::FromJson(entry));
        _entryPaths.push_back(entry.Path());
    }
}

Engine::Json BlocksLevelsContainer::ToJson() const
{
    auto list = Engine::Json::array();
    for (const auto& block : blocksLevels)
        list.push_back(block.ToJson());
    return Engine::Json { { "blocksLevels", list } };
}

}
