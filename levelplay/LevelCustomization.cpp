#include "levelplay/LevelCustomization.h"

namespace MyGame::LevelPlay {

std::string LevelCustomization::ShirtSprite()
{
    return DefaultShirt;
}

std::string LevelCustomization::TableSprite()
{
    return DefaultTable;
}

}
