/*
 * Fills the build configuration from its field list and serves the copy held inside
 * GlobalSettings.
 */
#include "core/settings/Config.h"

#include "core/settings/AssetFields.h"
#include "core/settings/GlobalSettings.h"

namespace MyGame::Core {

const Config& Config::Instance()
{
    return GlobalSettings::Instance().Config();
}

void Config::Load(const Engine::JsonReader& json)
{
    AssetFields::Read(json, *this);
}

}
