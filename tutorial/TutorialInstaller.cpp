/*
 * Binds TutorialController to the ITutorialController interface in the registry's Tutorial slot.
 */
#include "tutorial/TutorialInstaller.h"

#include "core/registry/Game.h"
#include "tutorial/TutorialController.h"

namespace MyGame::Tutorial {

void InstallTutorial()
{
    Core::Game::Install<ITutorialController, TutorialController>(Core::GameModel::Tutorial);
}

}
