#pragma once

namespace Engine {
class GameObject;
class World;
}

namespace MyGame::Economy {

// Fills the core's advertising piece: "[Advertise]", kept across scene loads, with the
// AdNetworkBehaviour over the platform's network and the house advertisement that draws
// for a network without a screen of its own. app/ calls it before the loader creates the core.
void InstallAdvertising();

// What the piece's maker builds; tests build it straight into their world.
Engine::GameObject& MakeAdvertisingObject(Engine::World& world);

}
