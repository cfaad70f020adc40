#pragma once
#include "cards/BaseMechanic.h"

namespace MyGame::Level::GameLevel::Mechanics {

// One mechanic per prediction. Each differs only in when a candidate counts as losing and
// in its win default, the card proposed when no candidate wins:
//   Big   loses below the active dignity;  default (Random, active dignity).
//   Less  loses above the active dignity;  default (Random, active dignity).
//   Red   loses on Clubs or Spades;        default (active suit, Random).
//   Black loses on Diamonds or Hearts;     default (active suit, Random).
//   Clubs, Diamonds, Hearts, Spades lose on any other suit; default (active suit, Random).
// The colour and suit defaults win only when the active card already has that colour or suit.

class BigMechanic final : public BaseMechanic {
public:
    using BaseMechanic::BaseMechanic;
    Card::Card Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck) override;
};

class LessMechanic final : public BaseMechanic {
public:
    using BaseMechanic::BaseMechanic;
    Card::Card Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck) override;
};

class RedMechanic final : public BaseMechanic {
public:
    using BaseMechanic::BaseMechanic;
    Card::Card Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck) override;
};

class BlackMechanic final : public BaseMechanic {
public:
    using BaseMechanic::BaseMechanic;
    Card::Card Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck) override;
};

// The four suit mechanics share one rule, parameterised by the predicted suit.
template <Card::Suit Predicted>
class SuitMechanic final : public BaseMechanic {
public:
    using BaseMechanic::BaseMechanic;
    Card::Card Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck) override
    {
        return Propose(
            move, currentCard, deck, [&] { return Card::Card(currentCard.GetSuit()); },
            [](const Card::Card& card) { return card.GetSuit() != Predicted; });
    }
};

using ClubsMechanic = SuitMechanic<Card::Suit::Clubs>;
using DiamondsMechanic = SuitMechanic<Card::Suit::Diamonds>;
using HeartsMechanic = SuitMechanic<Card::Suit::Hearts>;
using SpadesMechanic = SuitMechanic<Card::Suit::Spades>;

}
