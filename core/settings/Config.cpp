#include "core/settings/Config.h"

#include "core/settings/GlobalSettings.h"

namespace MyGame::Core {

const Config& Config::Instance()
{
    return GlobalSettings::Instance().Config();
}

void Config::Load(const Engine::JsonReader& json)
{
    json.Read("version", version);
    json.Read("connectionServerEnabled", connectionServerEnabled);
    json.Read("musicEnabled", musicEnabled);
    json.Read("soundEnabled", soundEnabled);
    json.Read("vibrationEnabled", vibrationEnabled);
    json.Read("notificationEnabled", notificationEnabled);
    json.Read("autoSaveDisabled", autoSaveDisabled);
    json.Read("statisticEnabled", statisticEnabled);
    json.Read("logEnabled", logEnabled);
    json.Read("debugComponentsEnabled", debugComponentsEnabled);
    json.CheckKnown({ "version", "connectionServerEnabled", "musicEnabled", "soundEnabled", "vibrationEnabled",
        "notificationEnabled", "autoSaveDisabled", "statisticEnabled", "logEnabled", "debugComponentsEnabled" });
}

}
