#pragma once
#include "core/registry/GameCore.h"
#include "core/registry/IDependentComponent.h"
#include "engine/World.h"

#include <memory>
#include <type_traits>

namespace MyGame::Core {

// The current world's instance of a lazily created component (settings, strings, consent,
// rating). The first Instance() in a world constructs T among the world's services, runs
// its Init (which loads its record) and registers it with that world's core, so the next
// restart tears it down; T's ClearComponent calls Drop(), and the use after that makes a
// fresh one. The instance ends with its world at the latest.
//
//     class MSettings : public SaveComponent<SettingsState>, public ISettings {
//     public:
//         static MSettings& Instance() { return WorldOwned<MSettings>::Instance(); }
//     protected:
//         void ClearComponent() override { WorldOwned<MSettings>::Drop(); }
//     };
template <class T>
requires std::is_base_of_v<IDependentComponent, T>
class WorldOwned {
public:
    WorldOwned() = delete;

    static T& Instance()
    {
        Engine::WorldServices& services = Engine::World::CurrentServices();
        if (T* found = services.Find<T>())
            return *found;
        T& made = services.Adopt(std::make_unique<T>());
        made.Init();
        if (GameCore* core = services.Find<GameCore>())
            core->Register(made);
        return made;
    }
    // The current world's instance if one was made, without making one.
    static T* Find() { return Engine::World::FindCurrent<T>(); }
    // Forgets the current world's instance and takes it off the core's list. Called from
    // the component's own Clear, so nothing of it may be touched after this returns.
    static void Drop()
    {
        Engine::World* world = Engine::World::Current();
        T* found = world ? world->GetServices().Find<T>() : nullptr;
        if (!found)
            return;
        if (GameCore* core = world->GetServices().Find<GameCore>())
            core->Unregister(*found);
        world->GetServices().Drop<T>();
    }
};

}
