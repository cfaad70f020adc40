#pragma once
#include "levels/records/LevelData.h"

#include <optional>
#include <string>
#include <vector>

namespace MyGame::Level::DB {

// One catalogue block, the asset levels/<NameBlock>.json: {"levels": [LevelData, ...]},
// in play order. An entry that is no object stays an empty slot (with a warning), so the
// levels after it keep their indices.
class BlockLevelsContainer {
public:
    // The asset file of a block name.
    static std::string FileOf(const std::string& nameBlock) { return "levels/" + nameBlock + ".json"; }
    // Reads the block's asset; nothing, with a problem, when it is missing or no JSON object.
    static std::optional<BlockLevelsContainer> Load(const std::string& nameBlock, Engine::ContentProblems& problems);
    static BlockLevelsContainer FromJson(const Engine::JsonReader& json);
    // The levels are read one by one, so an entry that is no object keeps its slot.
    static constexpr auto Fields() { return std::tuple { Core::Known("levels") }; }

    // The block's own entry, which the caller may change (the card table writes the
    // layout it settles into it); nullptr past the end of the list or for an empty slot.
    LevelData* GetLevelData(int levelIndex);

    std::vector<std::optional<LevelData>> levels;
};

}
