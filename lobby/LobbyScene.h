#pragma once

#include "engine/SceneRegistry.h"

namespace Engine {
class World;
}

namespace MyGame::Lobby {

// The lobby's window templates ("NotEnoughCoinsWindow").
void RegisterLobbyTemplates(Engine::TemplateRegistry& templates);
// Registers the scene "Lobby" and the lobby's window templates.
void InstallLobby(Engine::World& world);
// Builds the lobby: coin counter and settings button on top, the shop and home pages side by
// side (swiped or switched by the tab bar at the bottom).
void BuildLobbyScene(Engine::World& world);

}
