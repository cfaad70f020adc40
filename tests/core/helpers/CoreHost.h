#pragma once
#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "tests/core/helpers/SettingsFolder.h"

#include <memory>
#include <string>

namespace TestHelpers {

// A headless game with an in-memory save store and a GlobalSettings of the test's own,
// ready for the core: Boot() creates it and runs its first frame. The core, the registry,
// the hooks and the store are the world's, so they end with the host.
class CoreHost {
public:
    explicit CoreHost(const std::string& config = "{}")
        : store(
            static_cast<Engine::MemoryStore&>(MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>())))
    {
        settings.Write("GlobalSettings", R"({"config": )" + config + "}");
        MyGame::Core::SaveDB::SetSaveEnabled(true);
    }
    // A host whose world plays `ads` instead of the recording ad network.
    explicit CoreHost(Engine::IAdNetwork& ads, const std::string& config = "{}")
        : host(ads)
        , store(static_cast<Engine::MemoryStore&>(
              MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>())))
    {
        settings.Write("GlobalSettings", R"({"config": )" + config + "}");
        MyGame::Core::SaveDB::SetSaveEnabled(true);
    }
    CoreHost(const CoreHost&) = delete;
    CoreHost& operator=(const CoreHost&) = delete;

    // Creates the core and runs its first frame (its start).
    MyGame::Core::GameCore& Boot()
    {
        MyGame::Core::GameCore* core = MyGame::Core::GameCore::Create();
        host.driver.Step();
        return *core;
    }
    // What a focus change or a window close delivers, handled in the next frame.
    void Send(Engine::InputEventType type)
    {
        host.backend.Push(Engine::InputEvent::Of(type));
        host.driver.Step();
    }

    // First, so what follows is made in its world.
    Engine::Headless host;
    SettingsFolder settings;
    Engine::MemoryStore& store;
};

}
