#pragma once
#include "cards/values/Card.h"
#include "core/random/GameRandom.h"

#include <vector>

namespace MyGame::Level::Card {

// The rigged deck of one level attempt: a 52-card pack that resolves patterns to concrete
// cards. A draw never fails: when a wanted dignity or suit has run out, a fresh set of it
// is added, and an empty deck is refilled with a fresh pack. The deck only ever holds
// concrete cards.
class Deck {
public:
    explicit Deck(Core::RandomSource& random = Core::GameRandom());

    // The live list of remaining cards, in deck order.
    const std::vector<Card>& GetCards() const { return _deck; }
    // The entries of `cards`, in order and unchanged, for which the deck holds an equal card.
    std::vector<Card> GetAvailabilityCards(const std::vector<Card>& cards) const;
    // The deck's cards, in deck order, equal to no entry of `excludeCards`.
    std::vector<Card> GetOutExcludeCards(const std::vector<Card>& excludeCards) const;
    // A card of a random dignity from left's to right's (both clamped to Two..Ace, suits
    // ignored) in a random suit. The card stays in the deck.
    Card GetCardInRange(const Card& left, const Card& right);
    // Resolves `card` to a concrete card and removes it from the deck. A concrete card is
    // handed out even when it has already left the deck.
    Card GetCard(const Card& card);

private:
    void AddPack();
    void Remove(const Card& card);
    Card GetRandomCard();
    Card GetCardRandomSuit(const Card& card);
    Card GetCardRandomDignity(const Card& card);

    Core::RandomSource* _random = nullptr;
    std::vector<Card> _deck;
};

}
