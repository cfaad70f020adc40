/*
 * Loads a block's level list from its JSON asset and gives access to single levels by index. Load
 * checks the root and passes it to FromJson, which reads entry by entry and reports bad ones
 * instead of failing the whole block.
 */
#include "levels/BlockLevelsContainer.h"

#include "core/settings/AssetFields.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::DB {

std::optional<BlockLevelsContainer> BlockLevelsContainer::Load(
    const std::string& nameBlock, Engine::ContentProblems& problems)
{
    std::string file = FileOf(nameBlock);
    auto json = Engine::Resources::LoadJson(file, problems);
    if (!json)
        return std::nullopt;
    if (!json->is_object()) {
        problems.Add(file, "/", "expected an object with \"levels\"");
        return std::nullopt;
    }
    return FromJson(Engine::JsonReader(*json, file, problems));
}

BlockLevelsContainer BlockLevelsContainer::FromJson(const Engine::JsonReader& json)
{
    BlockLevelsContainer block;
    Core::AssetFields::Read(json, block);
    const Engine::Json* list = json.Find("levels");
    // A missing list gives an empty block without a warning from this function; a list of the
    // wrong type gives one.
    if (!list)
        return block;
    if (!list->is_array()) {
        json.Warn("levels", "expected an array of levels; the block is empty");
        return block;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Engine::Json& entry = (*list)[i];
        std::string path = json.PathOf(Engine::Str("levels/", i));
        if (!entry.is_object()) {
            json.WarnAt(path, "expected a level object; slot left empty");
            // With entries [level, 5, level] slot 1 stays empty and the third entry is still found
            // at index 2.
            block.levels.emplace_back();
            continue;
        }
        block.levels.emplace_back(LevelData::FromJson(json.At(entry, path)));
    }
    return block;
}

LevelData* BlockLevelsContainer::GetLevelData(int levelIndex)
{
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levels.size())
        return nullptr;
    // The pointer leads into the vector, so it holds only until levels is changed.
    auto& slot = levels[static_cast<std::size_t>(levelIndex)];
    return slot ? &*slot : nullptr;
}

}
