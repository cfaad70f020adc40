#include "levels/BlockLevels.h"

namespace MyGame::Level::DB {

BlockLevels BlockLevels::FromJson(const Engine::JsonReader& json)
{
    json.CheckKnown({ "NameBlock", "CountLevels" });
    BlockLevels block;
    json.Read("NameBlock", block.NameBlock);
    json.Read("CountLevels", block.CountLevels);
    return block;
}

}
