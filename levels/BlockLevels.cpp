#include "levels/BlockLevels.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::DB {

Engine::Json BlockLevels::ToJson() const
{
    return Engine::Json { { "NameBlock", NameBlock }, { "CountLevels", CountLevels } };
}

BlockLevels BlockLevels::FromJson(const Engine::JsonReader& json)
{
    json.CheckKnown({ "NameBlock", "CountLevels" });
    BlockLevels block;
    json.Read("NameBlock", block.NameBlock);
    json.Read("CountLevels", block.CountLevels);
    return block;
}

}
