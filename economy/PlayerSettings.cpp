/*
 * Loads the settings by handing the JSON to the shared field reader.
 */
#include "economy/PlayerSettings.h"

#include "core/settings/AssetFields.h"

namespace MyGame::Economy {

void PlayerSettings::Load(const Engine::JsonReader& json)
{
    Core::AssetFields::Read(json, *this);
}

}
