#include "levels/BlockLevels.h"

#include "core/settings/AssetFields.h"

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
