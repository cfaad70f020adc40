/*
 * Connects the window system to a world: it registers the window templates, then installs a hook
 * that puts a WindowsManager component on the object the core supplies. The templates go in first
 * because the manager instantiates its overlay and hubs from one of them when it prepares.
 */
#include "windows/WindowsInstaller.h"

#include "core/registry/GameCore.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "windows/GDPRWindow.h"
#include "windows/ObjectsManager.h"
#include "windows/PresentWindow.h"
#include "windows/RateUsWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/SystemWindow.h"
#include "windows/WindowsManager.h"

namespace Zembra::Main::Windows {

void RegisterWindowTemplates(Engine::TemplateRegistry& templates)
{
    ObjectsManager::RegisterTemplate(templates);
    SystemWindow::RegisterTemplate(templates);
    GDPRWindow::RegisterTemplate(templates);
    RateUsWindow::RegisterTemplate(templates);
    SettingsWindow::RegisterTemplate(templates);
    PresentWindow::RegisterTemplate(templates);
}

void InstallWindows(Engine::World& world)
{
    RegisterWindowTemplates(world.GetTemplates());
    MyGame::Core::GameCore::HooksOf(world).Install(
        MyGame::Core::CorePiece::WindowsManager, [](MyGame::Core::GameCore&, Engine::GameObject& object) {
            object.AddComponent<WindowsManager>();
            // The component publishes itself as the manager when it is created, so there is no
            // separate service object to hand back.
            return std::unique_ptr<MyGame::Core::ICoreService>();
        });
}

}
