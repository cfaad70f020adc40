/*
 * Binds each economy interface to its model class in a registry slot, then gives the level code a
 * way to reach the player's progress. That source asks the registry for the player at each call,
 * so no player has to exist during installation.
 */
#include "economy/EconomyModels.h"

#include "core/registry/Game.h"
#include "economy/MAdvertise.h"
#include "economy/MCustomization.h"
#include "economy/MEvent.h"
#include "economy/MItems.h"
#include "economy/MPlayer.h"
#include "levels/ILevelProgress.h"

namespace MyGame::Economy {

void InstallModels()
{
    using Core::Game;
    using Core::GameModel;
    Game::Install<IItems, MItems>(GameModel::Items);
    Game::Install<IPlayer, MPlayer>(GameModel::Player);
    Game::Install<ICustomization, MCustomization>(GameModel::Customization);
    Game::Install<IEvent, MEvent>(GameModel::Event);
    Game::Install<IAdvertise, MAdvertise>(GameModel::Advertise);
    // The level model reads the player's counters, which live up here.
    Level::SetLevelProgressSource([]() -> const Level::ILevelProgress* { return Game::Player(); });
}

}
