#pragma once
#include "engine/SceneRegistry.h"

namespace MyGame::LevelPlay {

// Every object template the game registers: the window system's and the level scene's
// (the card, the win and lose windows). The game and the content check both use it, so
// the check sees exactly the templates the game can copy.
void RegisterTemplates(Engine::TemplateRegistry& templates);
// The level scene's own templates, for a world whose window templates are registered
// already (Windows::InstallWindows).
void RegisterLevelTemplates(Engine::TemplateRegistry& templates);

}
