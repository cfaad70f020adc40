/*
 * Hands one template registry to the card, the win window and the lose window in turn, so each
 * registers its own template.
 */
#include "levelplay/LevelPlayInstaller.h"

#include "levelplay/CardBehaviour.h"
#include "levelplay/LoseWindow.h"
#include "levelplay/WinWindow.h"

namespace MyGame::LevelPlay {

void RegisterLevelTemplates(Engine::TemplateRegistry& templates)
{
    CardBehaviour::RegisterTemplate(templates);
    WinWindow::RegisterTemplate(templates);
    LoseWindow::RegisterTemplate(templates);
}

}
