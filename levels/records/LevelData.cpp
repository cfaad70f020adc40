/*
 * Reads and writes a level by walking the one list LevelData::Fields, so both directions cover the
 * same fields.
 */
#include "levels/records/LevelData.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::DB {

Engine::Json LevelData::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

LevelData LevelData::FromJson(const Engine::JsonReader& json)
{
    LevelData level;
    Core::AssetFields::Read(json, level);
    return level;
}

}
