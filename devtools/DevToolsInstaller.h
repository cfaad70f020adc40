#pragma once

namespace Engine {
class World;
}

namespace MyGame::Devtools {

// Plugs the developer tools into the core: the frame counter on the core's "[FPSCounter]"
// object (made only when the configuration enables debug components).
void InstallDevTools(Engine::World& world);

}
