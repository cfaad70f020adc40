#pragma once
#include "core/saves/Fields.h"
#include "core/settings/MySettingsAsset.h"

#include <string>

namespace MyGame::Economy {

// The advertising network's editor data (assets/settings/AdNetworkSettings.json): the
// application keys, which are secrets (never logged or shown), and the network's start
// switches. Which simulation settings the desktop and the browser use is the program's
// choice (see AdSimulationSettings).
class AdNetworkSettings : public Core::MySettingsAsset<AdNetworkSettings> {
public:
    static constexpr const char* ResourceName = "AdNetworkSettings";

    void Load(const Engine::JsonReader& json);

    // The key of the platform the game was built for; empty where the network needs none.
    const std::string& PlatformKey() const;

    static constexpr auto Fields()
    {
        using S = AdNetworkSettings;
        return std::tuple { Core::Field("androidKey", &S::androidKey), Core::Field("iosKey", &S::iosKey),
            Core::Field("enableIntergrationHelper", &S::enableIntergrationHelper),
            Core::Field("enableAdapterDebug", &S::enableAdapterDebug) };
    }

    std::string androidKey;
    std::string iosKey;
    bool enableIntergrationHelper = false;
    bool enableAdapterDebug = false;
};

}
