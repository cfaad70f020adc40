#pragma once
#include "core/scenes/SceneLoaderObject.h"

namespace Engine {
class World;
}

namespace MyGame::Core {

// Plugs scene loading into the core's hooks: the scene manager on "[SceneManager]" and
// the back key at the core's start, and for RestartGame the load of "Loader" through the
// scene manager and the emptying of the escape actions. Registers the loading screen's
// template in `world`, with `textOf` giving its localized text. Call before the loader
// creates the core.
void InstallSceneLoading(Engine::World& world, SceneLoaderObject::TextSource textOf);

}
