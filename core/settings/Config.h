#pragma once
#include "core/saves/Fields.h"
#include "core/settings/MySettingsAsset.h"

#include <string>

namespace MyGame::Core {

// The build configuration, authored as the "config" object of GlobalSettings. The fields
// carry the authored names; the asset is reached only through const references, so they
// are read-only at run time. The defaults are those of a release build with nothing authored.
class Config : public MySettingsAsset<Config> {
public:
    // The configuration of the loaded GlobalSettings.
    static const Config& Instance();

    void Load(const Engine::JsonReader& json);

    static constexpr auto Fields()
    {
        using S = Config;
        return std::tuple { Field("version", &S::version),
            Field("connectionServerEnabled", &S::connectionServerEnabled), Field("musicEnabled", &S::musicEnabled),
            Field("soundEnabled", &S::soundEnabled), Field("vibrationEnabled", &S::vibrationEnabled),
            Field("notificationEnabled", &S::notificationEnabled), Field("autoSaveDisabled", &S::autoSaveDisabled),
            Field("statisticEnabled", &S::statisticEnabled), Field("logEnabled", &S::logEnabled),
            Field("debugComponentsEnabled", &S::debugComponentsEnabled) };
    }

    std::string version;
    // Whether the remote configuration may be requested.
    bool connectionServerEnabled = false;
    // First-run defaults of the settings switches.
    bool musicEnabled = true;
    bool soundEnabled = true;
    bool vibrationEnabled = true;
    bool notificationEnabled = true;
    bool autoSaveDisabled = false;
    bool statisticEnabled = false;
    // Gates GameCore::Log.
    bool logEnabled = false;
    // Whether the frame counter and the cheat panel are made.
    bool debugComponentsEnabled = false;
};

}
