#pragma once
#include "engine/SceneRegistry.h"

namespace Engine {
class World;
}

namespace Zembra::Main::Windows {

// The objects manager and every window the window system builds.
void RegisterWindowTemplates(Engine::TemplateRegistry& templates);

// Registers the templates in `world` and plugs the windows manager into the core's start,
// on "[WindowsManager]". Call before the loader creates the core.
void InstallWindows(Engine::World& world);

}
