#pragma once
#include <string>

namespace MyGame::LevelPlay {

// The looks the player chose in the shop that the level scene shows: the card back and
// the table colour, each falling back to the default when nothing is chosen.
class LevelCustomization {
public:
    static constexpr const char* DefaultShirt = "backs/back_01";
    static constexpr const char* DefaultTable = "tables/table_green";

    static std::string ShirtSprite();
    static std::string TableSprite();
};

}
