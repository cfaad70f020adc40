/*
 * Registers a hook for the frame counter piece that adds the counter component to the object it is
 * given and returns an empty service pointer.
 */
#include "devtools/DevToolsInstaller.h"

#include "core/registry/GameCore.h"
#include "devtools/FPSCounter.h"
#include "engine/GameObject.h"

namespace MyGame::Devtools {

void InstallDevTools(Engine::World& world)
{
    (void)world;
    Core::GameCore::Hooks().Install(Core::CorePiece::FrameCounter, [](Core::GameCore&, Engine::GameObject& object) {
        object.AddComponent<FPSCounter>();
        return std::unique_ptr<Core::ICoreService>();
    });
}

}
