/*
 * Fills the settings, nested config included, through their field list.
 */
#include "core/settings/GlobalSettings.h"

#include "core/settings/AssetFields.h"

namespace MyGame::Core {

void GlobalSettings::Load(const Engine::JsonReader& json)
{
    AssetFields::Read(json, *this);
}

}
