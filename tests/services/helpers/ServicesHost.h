#pragma once
#include "core/registry/GameCore.h"
#include "core/registry/WorldOwned.h"
#include "core/saves/SaveDB.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "services/MGDPR.h"
#include "services/MRateUs.h"
#include "services/MSettings.h"
#include "services/MStrings.h"
#include "tests/services/helpers/TempAssets.h"

#include <memory>
#include <string>

namespace TestHelpers {

// A headless game with a core (not yet started), an in-memory save store and an asset
// folder of the test's own. The models, the core's hooks and the store are the world's,
// so they end with the host.
class ServicesHost {
public:
    ServicesHost()
        : store(
            static_cast<Engine::MemoryStore&>(MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>())))
    {
        MyGame::Core::SaveDB::SetSaveEnabled(true);
        assets.Write("settings/GlobalSettings.json",
            R"({"termsOfUse": "https://example.org/terms", "privacyPolicy": "https://example.org/privacy",
                "androidStore": "https://example.org/store", "config": {}})");
        core = &host.world.CreateObject("[MainCore]").AddComponent<MyGame::Core::GameCore>();
    }
    ServicesHost(const ServicesHost&) = delete;
    ServicesHost& operator=(const ServicesHost&) = delete;

    // Writes a locale table: Strings.json naming the locales, one file per locale.
    void WriteTable(const std::string& localesJson) { assets.Write("settings/Strings.json", localesJson); }
    void WriteLocale(const std::string& locale, const std::string& texts)
    {
        assets.Write("strings/" + locale + ".json", texts);
    }
    // Makes cached settings assets read the folder again.
    void ReloadAssets() { Engine::Resources::SetRoot(Engine::Resources::Root()); }

    // What a restart does to the process-wide models.
    static void ClearModels()
    {
        using MyGame::Core::WorldOwned;
        using namespace MyGame::Services;
        ClearModel(WorldOwned<MStrings>::Find());
        ClearModel(WorldOwned<MSettings>::Find());
        ClearModel(WorldOwned<MGDPR>::Find());
        ClearModel(WorldOwned<MRateUs>::Find());
    }

    // First, so what follows is made in its world.
    Engine::Headless host;
    TempAssets assets;
    Engine::MemoryStore& store;
    MyGame::Core::GameCore* core = nullptr;

private:
    static void ClearModel(MyGame::Core::IDependentComponent* model)
    {
        if (!model)
            return;
        model->PrepareClear();
        model->Clear();
    }
};

}
