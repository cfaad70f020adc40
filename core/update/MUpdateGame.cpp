/*
 * Compares the installed version with the one the network reports and raises OnRaiseVersion when
 * the latter is newer. Start feeds TryUpdateData once and then on each server refresh. ShowDialog
 * is separate: it runs only when called.
 */
#include "core/update/MUpdateGame.h"

#include "core/network/Network.h"
#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/settings/GlobalSettings.h"
#include "core/update/GameVersion.h"
#include "core/windows/IWindowsManager.h"
#include "core/windows/SystemWindowData.h"
#include "engine/World.h"

namespace MyGame::Core {

namespace {
constexpr const char* SystemWindowName = "SystemWindow";
constexpr const char* UpdateGameType = "update_game";
}

void InstallUpdateGame()
{
    Game::Install<IUpdateGame, MUpdateGame>(GameModel::UpdateGame);
}

std::string MUpdateGame::InstalledVersion()
{
    // Without a world the text is empty, which does not parse, so IsNewerVersion stays false.
    Engine::World* world = Engine::World::Current();
    return world ? world->GetPlatform().appVersion.GetVersion() : std::string();
}

VersionState VersionState::Default()
{
    return { MUpdateGame::InstalledVersion() };
}

void MUpdateGame::Start()
{
    GameCore* core = GameCore::Instance();
    if (!core || !core->Network())
        return;
    // This first call can already raise OnRaiseVersion, so a listener added after Start has to ask
    // IsRaiseVersion.
    TryUpdateData(core->Network()->GetGameVersion());
    _refresh
        = core->Network()->OnRefreshServerData.Add([this](const ServerData& data) { TryUpdateData(data.version); });
}

void MUpdateGame::TryUpdateData(const std::string& version)
{
    GameCore::Log(Engine::Str("CUpdateGame: TryUpdateData version: ", version));
    if (!GameVersion::Parse(version)) {
        // A record without a version names none; anything else unreadable is outside input.
        if (!version.empty())
            Engine::Log::Warning(Engine::Str("update check: \"", version,
                "\" is not a version (major.minor.patch with decimal parts); kept ", State().GameVersion));
        return;
    }
    State().GameVersion = version;
    // With 1.9.9 installed, "1.10.0" is saved and raised, again on each such call; "1.9.9" only
    // changes the state in memory. Saving comes first, so listeners run after the store request.
    if (IsRaiseVersion()) {
        Save(true);
        OnRaiseVersion();
    }
}

bool MUpdateGame::IsRaiseVersion() const
{
    return IsNewerVersion(InstalledVersion(), State().GameVersion);
}

void MUpdateGame::ShowDialog()
{
    auto* windows = Zembra::Main::Windows::IWindowsManager::Instance();
    if (!windows) {
        Engine::Log::Warning("update check: no windows manager to show the update notice with");
        return;
    }
    Zembra::Main::Windows::SystemWindowData data;
    data.Type = UpdateGameType;
    data.IsBlockWindow = true;
    // The store address is looked up at the click, not when the window opens.
    data.OnClick = [] { GameCore::OpenURL(GlobalSettings::Instance().GetStoreURL()); };
    windows->ShowWindow(SystemWindowName, Zembra::Main::Windows::Options(std::move(data)));
}

}
