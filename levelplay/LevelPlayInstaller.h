#pragma once
#include "engine/SceneRegistry.h"

namespace MyGame::LevelPlay {

// The level scene's object templates: the card and the win and lose windows. The game
// registers them beside the window system's and the lobby's, and so does the content
// check, whose window check reads every template registered in its world.
void RegisterLevelTemplates(Engine::TemplateRegistry& templates);

}
