#pragma once
#include "cards/ChoiceType.h"
#include "cards/values/Card.h"

#include <utility>

namespace MyGame::Level::GameLevel::Moves {

// A level attempt's move sequence, as the card table sees it.
class IGameLevelMoves {
public:
    virtual ~IGameLevelMoves() = default;
    // The level's first face-up card; always concrete.
    virtual Card::Card ActiveCard() const = 0;
    // The next card for the player's prediction against the active card `currentCard`,
    // and whether the prediction came true on it. The card is concrete.
    virtual std::pair<Card::Card, bool> GetCardByChoicePlayer(const Card::Card& currentCard, ChoiceType choiceType) = 0;
};

}
