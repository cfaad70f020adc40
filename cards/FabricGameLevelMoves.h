#pragma once
#include "cards/GameLevelMoves.h"
#include "cards/IGameLevelMoves.h"
#include "levels/records/LevelData.h"

#include <memory>

namespace MyGame::Level::GameLevel::Moves {

class FabricGameLevelMoves {
public:
    // The move sequence of one attempt, of the class the level's ResultType names (Random
    // for any value outside the enumeration). `countLoseLevel` is how often the player has
    // lost the level so far.
    static std::unique_ptr<IGameLevelMoves> Get(
        const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context = {});
};

}
