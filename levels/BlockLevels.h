#pragma once
#include "engine/Json.h"

#include <string>

namespace MyGame::Level::DB {

// One entry of the catalogue's block list: the block asset's resource name and how many
// levels it holds.
struct BlockLevels {
    std::string NameBlock;
    int CountLevels = 0;

    friend bool operator==(const BlockLevels&, const BlockLevels&) = default;

    // {"NameBlock": "...", "CountLevels": n}.
    Engine::Json ToJson() const;
    static BlockLevels FromJson(const Engine::JsonReader& json);
};

}
