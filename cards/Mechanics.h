#pragma once
#include "cards/BaseMechanic.h"

namespace MyGame::Level::GameLevel::Mechanics {

// One mechanic per prediction, differing only in its rule: when a candidate counts as
// losing, and the win default proposed when no candidate wins. The comparisons work on the
// enumeration numbers, patterns included: a Random dignity (13) wins for Big and loses for
// Less; a Random suit wins for Red and Black and loses for the four suits.
template <class Rule> class RuleMechanic final : public BaseMechanic {
public:
    using BaseMechanic::BaseMechanic;
    Card::Card Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck) override
    {
        return Propose(
            move, currentCard, deck, [&] { return Rule::WinDefault(currentCard); },
            [&](const Card::Card& card) { return Rule::IsLose(card, currentCard); });
    }
};

// Big and Less fall back to the active dignity in any suit, which always wins once drawn.
struct BigRule {
    static bool IsLose(const Card::Card& card, const Card::Card& active)
    {
        return card.GetDignity() < active.GetDignity();
    }
    static Card::Card WinDefault(const Card::Card& active) { return Card::Card(active.GetDignity()); }
};

struct LessRule {
    static bool IsLose(const Card::Card& card, const Card::Card& active)
    {
        return card.GetDignity() > active.GetDignity();
    }
    static Card::Card WinDefault(const Card::Card& active) { return Card::Card(active.GetDignity()); }
};

// The colour and suit rules fall back to any card of the active suit, which wins only when
// the active card already has the predicted colour or suit.
struct RedRule {
    static bool IsLose(const Card::Card& card, const Card::Card&) { return Card::IsBlack(card.GetSuit()); }
    static Card::Card WinDefault(const Card::Card& active) { return Card::Card(active.GetSuit()); }
};

struct BlackRule {
    static bool IsLose(const Card::Card& card, const Card::Card&) { return Card::IsRed(card.GetSuit()); }
    static Card::Card WinDefault(const Card::Card& active) { return Card::Card(active.GetSuit()); }
};

template <Card::Suit Predicted> struct SuitRule {
    static bool IsLose(const Card::Card& card, const Card::Card&) { return card.GetSuit() != Predicted; }
    static Card::Card WinDefault(const Card::Card& active) { return Card::Card(active.GetSuit()); }
};

using BigMechanic = RuleMechanic<BigRule>;
using LessMechanic = RuleMechanic<LessRule>;
using RedMechanic = RuleMechanic<RedRule>;
using BlackMechanic = RuleMechanic<BlackRule>;
using ClubsMechanic = RuleMechanic<SuitRule<Card::Suit::Clubs>>;
using DiamondsMechanic = RuleMechanic<SuitRule<Card::Suit::Diamonds>>;
using HeartsMechanic = RuleMechanic<SuitRule<Card::Suit::Hearts>>;
using SpadesMechanic = RuleMechanic<SuitRule<Card::Suit::Spades>>;

}
