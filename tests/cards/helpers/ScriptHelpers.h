#pragma once
#include "levels/records/Move.h"

#include <vector>

namespace TestHelpers {

// A scripted move; a non-empty `include` makes it an include list.
inline MyGame::Level::GameLevel::Moves::Move MakeMove(
    MyGame::Level::GameLevel::Moves::MoveType type, std::vector<MyGame::Level::Card::Card> include = {})
{
    MyGame::Level::GameLevel::Moves::Move move;
    move.Type = type;
    move.IncludeCards = !include.empty();
    move.Cards = std::move(include);
    return move;
}

}
