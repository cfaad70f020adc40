#include "economy/EconomyModels.h"

#include "core/registry/Game.h"
#include "economy/MAdvertise.h"
#include "economy/MEvent.h"

namespace MyGame::Economy {

void InstallModels()
{
    using Core::Game;
    using Core::GameModel;
    Game::Install<IEvent, MEvent>(GameModel::Event);
    Game::Install<IAdvertise, MAdvertise>(GameModel::Advertise);
}

}
