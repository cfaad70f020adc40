#include "levelplay/LevelPlayInstaller.h"

#include "levelplay/CardBehaviour.h"
#include "levelplay/LoseWindow.h"
#include "levelplay/WinWindow.h"
#include "windows/WindowsInstaller.h"

namespace MyGame::LevelPlay {

void RegisterTemplates(Engine::TemplateRegistry& templates)
{
    Zembra::Main::Windows::RegisterWindowTemplates(templates);
    RegisterLevelTemplates(templates);
}

void RegisterLevelTemplates(Engine::TemplateRegistry& templates)
{
    CardBehaviour::RegisterTemplate(templates);
    WinWindow::RegisterTemplate(templates);
    LoseWindow::RegisterTemplate(templates);
}

}
