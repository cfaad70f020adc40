/*
 * Puts MLevel in the registry's Level slot as the ILevel implementation.
 */
#include "levels/LevelModels.h"

#include "core/registry/Game.h"
#include "levels/MLevel.h"

namespace MyGame::Level {

void InstallModels()
{
    Core::Game::Install<ILevel, MLevel>(Core::GameModel::Level);
}

}
