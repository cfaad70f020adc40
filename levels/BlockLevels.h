#pragma once
#include "core/saves/Fields.h"
#include "engine/Json.h"
#include "levels/records/Limits.h"

#include <string>

namespace MyGame::Level::DB {

// One entry of the catalogue's block list: the block asset's resource name and how many
// levels it holds.
struct BlockLevels {
    std::string NameBlock;
    int CountLevels = 0;

    friend bool operator==(const BlockLevels&, const BlockLevels&) = default;

    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("NameBlock", &BlockLevels::NameBlock),
            Core::Field("CountLevels", &BlockLevels::CountLevels, Core::Bound { 0, MaxCountLevels }) };
    }
    // {"NameBlock": "...", "CountLevels": n}.
    Engine::Json ToJson() const;
    static BlockLevels FromJson(const Engine::JsonReader& json);
};

}
