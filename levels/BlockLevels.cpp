/*
 * Converts one block entry to and from JSON through the shared asset field code, which works from
 * the entry's Fields list.
 */
#include "levels/BlockLevels.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::DB {

Engine::Json BlockLevels::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

BlockLevels BlockLevels::FromJson(const Engine::JsonReader& json)
{
    BlockLevels block;
    Core::AssetFields::Read(json, block);
    return block;
}

}
