#pragma once
#include "core/saves/SaveComponent.h"
#include "core/update/IUpdateGame.h"
#include "engine/Event.h"

#include <string>
#include <string_view>
#include <tuple>

namespace MyGame::Core {

struct ServerData;

// The newest known version of the game, stored under "version".
struct VersionState {
    std::string GameVersion;

    // The installed application's version.
    static VersionState Default();
    static constexpr auto Fields() { return std::tuple { Field("GameVersion", &VersionState::GameVersion) }; }
};

// The update check: keeps the newest version the game has heard of (the network's, which
// is the installed one until a remote record names another) and, once it is newer than
// the installed one, stores it at once and raises OnRaiseVersion. Version texts are outside
// input: one that is not major.minor.patch changes nothing and never counts as newer.
// Installs the update check in the registry's slot (see Game); app/ calls it once.
void InstallUpdateGame();

class MUpdateGame final : public SaveComponent<VersionState>, public IUpdateGame {
public:
    std::string_view ComponentName() const override { return "version"; }

    void Init() { Initialize(); }
    // Takes the network's version, then follows its remote records.
    void Start();

    bool IsRaiseVersion() const override;
    // The blocking update notice: the system window "update_game", whose button opens the
    // game's store page.
    void ShowDialog() override;

    void TryUpdateData(const std::string& version);
    const std::string& GameVersion() const { return State().GameVersion; }

    // The installed application's version text.
    static std::string InstalledVersion();

protected:
    VersionState CreateDefaultState() const override { return VersionState::Default(); }
    void PrepareClearComponent() override { _refresh.Reset(); }

private:
    Engine::Subscription _refresh;
};

}
