/*
 * Finds a level by its catalogue index: the index gives a block name, the block is read once and
 * cached, and the entry inside it is returned by reference. Each failed step ends in StandIn, so
 * GetGameLevel has a level to return for any index.
 */
#include "levels/LevelsDB.h"

namespace MyGame::Level::DB {

LevelsDB::LevelsDB(int levelIndex)
    : LevelsDB(BlocksLevelsContainer::Instance(), levelIndex)
{
}

LevelsDB::LevelsDB(BlocksLevelsContainer blocksContainer, int levelIndex)
    : _blocksContainer(std::move(blocksContainer))
{
    _blocksContainer.Init();
    if (IsLevelExist(levelIndex))
        LoadBlock(levelIndex);
}

std::optional<std::string> LevelsDB::LoadBlock(int levelIndex)
{
    auto name = _blocksContainer.GetBlockName(levelIndex);
    // A failed read is stored too, as an empty optional, so the block is not read again. A
    // returned name therefore does not mean that the block is usable.
    if (name && !_loadedBlocks.contains(*name)) {
        Engine::ContentProblems logged(Engine::ContentProblems::Report::ToWarningLog);
        _loadedBlocks.emplace(*name, BlockLevelsContainer::Load(*name, logged));
    }
    return name;
}

LevelData& LevelsDB::GetGameLevel(int levelIndex)
{
    // Checked first, so a repeated request neither warns nor draws again.
    if (auto found = _standIns.find(levelIndex); found != _standIns.end())
        return found->second;

    auto name = LoadBlock(levelIndex);
    if (!name)
        return StandIn(levelIndex, Engine::Str("the catalogue holds levels 0 to ", GetLevelsCount() - 1));
    auto& block = _loadedBlocks.at(*name);
    if (!block)
        return StandIn(levelIndex, Engine::Str("block \"", *name, "\" could not be read"));
    int inBlock = _blocksContainer.GetLevelIndexInBlock(levelIndex);
    if (LevelData* level = block->GetLevelData(inBlock))
        return *level;
    return StandIn(levelIndex,
        Engine::Str("block \"", *name, "\" has no level at entry ", inBlock, " (it lists ", block->levels.size(), ")"));
}

LevelData& LevelsDB::StandIn(int levelIndex, const std::string& reason)
{
    Engine::Log::Warning(
        Engine::Str("LevelsDB: level index ", levelIndex, ": ", reason, "; a generated level is played instead"));
    // Map nodes do not move, so references handed out earlier survive later insertions.
    return _standIns.emplace(levelIndex, LevelData::GetLevelDataForRandomGeneratedLevel()).first->second;
}

}
