#pragma once
#include "core/registry/GameCore.h"
#include "core/registry/IDependentComponent.h"

#include <memory>
#include <type_traits>

namespace MyGame::Core {

// The process-wide instance of a lazily created component (settings, strings, consent,
// rating). The first Instance() constructs T, runs its Init (which loads its record) and
// registers it with the live core, so the next restart tears it down; T's ClearComponent
// calls Drop(), and the use after that makes a fresh one.
//
//     class MSettings : public SaveComponent<SettingsState>, public ISettings {
//     public:
//         static MSettings& Instance() { return ProcessWide<MSettings>::Instance(); }
//     protected:
//         void ClearComponent() override { ProcessWide<MSettings>::Drop(); }
//     };
template <class T>
requires std::is_base_of_v<IDependentComponent, T>
class ProcessWide {
public:
    ProcessWide() = delete;

    static T& Instance()
    {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            slot->Init();
            if (GameCore* core = GameCore::Instance())
                core->Register(*slot);
        }
        return *slot;
    }
    // The instance if one was made, without making one.
    static T* Find() { return Slot().get(); }
    // Forgets the instance and takes it off the core's list. Called from the component's
    // own Clear, so nothing of it may be touched after this returns.
    static void Drop()
    {
        auto& slot = Slot();
        if (!slot)
            return;
        if (GameCore* core = GameCore::Instance())
            core->Unregister(*slot);
        std::unique_ptr<T> dropped = std::move(slot);
    }

private:
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}
