#pragma once
#include "cards/Deck.h"
#include "cards/values/Card.h"
#include "levels/records/Move.h"

namespace MyGame::Level::GameLevel::Mechanics {

// Turns a prediction's scripted move into the card to show.
class IMechanics {
public:
    virtual ~IMechanics() = default;
    // The card proposed for `move` against the active card `currentCard`; it may still be a
    // pattern, which the caller resolves through the deck. The move is the level's own
    // copy and may be changed (the same-dignity rule adds to its lists).
    virtual Card::Card Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck) = 0;
};

}
