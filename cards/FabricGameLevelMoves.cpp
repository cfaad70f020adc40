/*
 * Chooses the class that plays a level attempt from the level's ResultType and returns it as a new
 * object that the caller owns. The branches pass the same three arguments on unchanged.
 */
#include "cards/FabricGameLevelMoves.h"

#include "cards/GameLevelMovesWin.h"

namespace MyGame::Level::GameLevel::Moves {

std::unique_ptr<IGameLevelMoves> FabricGameLevelMoves::Get(
    const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context)
{
    switch (levelData.ResultType) {
    case LevelResultType::Win:
        return std::make_unique<GameLevelMovesWin>(levelData, countLoseLevel, context);
    case LevelResultType::Lose:
        return std::make_unique<GameLevelMovesLose>(levelData, countLoseLevel, context);
    case LevelResultType::Premade:
        return std::make_unique<GameLevelMovesPremade>(levelData, countLoseLevel, context);
    case LevelResultType::WinAfterLoseRandom:
        return std::make_unique<GameLevelMovesWinAfterLoseRandom>(levelData, countLoseLevel, context);
    // Random leaves the switch and shares the return below with values outside the enumeration, so
    // the result is never null.
    case LevelResultType::Random:
        break;
    }
    return std::make_unique<GameLevelMovesRandom>(levelData, countLoseLevel, context);
}

}
