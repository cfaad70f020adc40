/*
 * Lends a windows manager to a world's services and finds it again through the current world; a
 * null pointer passes through the same call.
 */
#include "core/windows/IWindowsManager.h"

#include "engine/World.h"

namespace Zembra::Main::Windows {

IWindowsManager* IWindowsManager::Instance()
{
    return Engine::World::FindCurrent<IWindowsManager>();
}

void IWindowsManager::SetInstance(Engine::World& world, IWindowsManager* manager)
{
    world.GetServices().Lend(manager);
}

void IWindowsManager::SetInstance(IWindowsManager* manager)
{
    Engine::World::CurrentServices().Lend(manager);
}

}
