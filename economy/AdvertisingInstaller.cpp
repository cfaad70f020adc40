/*
 * Hooks a maker into the core's advertising slot; when run, it builds the persistent advertising
 * object in the core object's world.
 */
#include "economy/AdvertisingInstaller.h"

#include "core/registry/GameCore.h"
#include "economy/AdNetworkBehaviour.h"
#include "economy/HouseAdvertisement.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace MyGame::Economy {

Engine::GameObject& MakeAdvertisingObject(Engine::World& world)
{
    Engine::GameObject& object = world.CreateObject("[Advertise]");
    object.SetSurvivesSceneLoads();
    object.AddComponent<AdNetworkBehaviour>();
    object.AddComponent<HouseAdvertisement>();
    return object;
}

void InstallAdvertising()
{
    Core::GameCore::Hooks().Install(Core::CorePiece::Advertise, [](Core::GameCore&, Engine::GameObject& coreObject) {
        MakeAdvertisingObject(coreObject.GetWorld());
        // The piece lives as a world object with components, so there is no service to hand back.
        return std::unique_ptr<Core::ICoreService>();
    });
}

}
