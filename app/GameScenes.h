#pragma once

namespace Engine {
class World;
}

namespace MyGame::App {

// Plugs the game's layers into the core and registers the scenes "Loader", "Lobby" and
// "Level" and the loading screen. Until their own scenes exist, the start-up scene shows
// the logo and loads the models, the lobby offers a play button and the level scene shows
// the demo table (the back key returns to the lobby). Call once, before the first frame;
// then load StaticVariables::Loader.
void InstallGame(Engine::World& world);

}
