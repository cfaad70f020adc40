/*
 * Keeps the cards still to be drawn and answers requests that may leave the suit, the dignity or
 * both open. GetCard fills the open part by a random pick and then removes the result, while
 * GetCardInRange and the picks on their own leave the card in. A pick that finds no fitting card
 * first puts a set or a pack back into the deck, so draws do not run dry.
 */
#include "cards/Deck.h"

#include <algorithm>

namespace MyGame::Level::Card {

namespace {

constexpr int PackSize = ConcreteSuitCount * ConcreteDignityCount;

Dignity ClampToConcrete(Dignity dignity)
{
    // Values numbered above Ace become Ace, lower ones pass unchanged.
    return std::min(dignity, Dignity::Ace);
}

// A random card of the deck that `match` accepts, in deck order. When none remains, the
// full set of `setSize` cards that `make` builds is appended first and one of them drawn.
template <class Match, class Make>
Card PickOrRefill(std::vector<Card>& deck, Core::RandomSource& random, Match match, int setSize, Make make)
{
    int count = static_cast<int>(std::count_if(deck.begin(), deck.end(), match));
    if (count > 0) {
        // The index counts matches only: if 1 is drawn, the first match lowers it to 0 and the
        // second is returned.
        int index = random.GetRandomValue(count);
        for (const auto& card : deck) {
            if (match(card) && index-- == 0)
                return card;
        }
    }
    // Reached when nothing matched, so the refill doubles no card. The new cards take the last
    // setSize places, and the draw is among those.
    for (int i = 0; i < setSize; ++i)
        deck.push_back(make(i));
    std::size_t first = deck.size() - static_cast<std::size_t>(setSize);
    return deck[first + static_cast<std::size_t>(random.GetRandomValue(setSize))];
}

}

Deck::Deck(Core::RandomSource& random)
    : _random(&random)
{
    _deck.reserve(PackSize + ConcreteDignityCount);
    AddPack();
}

void Deck::AddPack()
{
    for (int dignity = 0; dignity < ConcreteDignityCount; ++dignity) {
        for (int suit = 0; suit < ConcreteSuitCount; ++suit)
            _deck.emplace_back(static_cast<Suit>(suit), static_cast<Dignity>(dignity));
    }
}

std::vector<Card> Deck::GetAvailabilityCards(const std::vector<Card>& cards) const
{
    std::vector<Card> available;
    // The result holds the listed entries, not the deck's cards: one listed twice comes back twice
    // even if held once.
    for (const auto& card : cards) {
        bool held = std::any_of(_deck.begin(), _deck.end(), [&](const Card& own) { return own.Equals(card); });
        if (held)
            available.push_back(card);
    }
    return available;
}

std::vector<Card> Deck::GetOutExcludeCards(const std::vector<Card>& excludeCards) const
{
    std::vector<Card> kept;
    kept.reserve(_deck.size());
    for (const auto& card : _deck) {
        bool excluded = std::any_of(
            excludeCards.begin(), excludeCards.end(), [&](const Card& exclude) { return exclude.Equals(card); });
        if (!excluded)
            kept.push_back(card);
    }
    return kept;
}

Card Deck::GetCardInRange(const Card& left, const Card& right)
{
    // A Random bound would make the draw a pattern and the refill add pattern cards.
    int low = static_cast<int>(ClampToConcrete(left.GetDignity()));
    int high = static_cast<int>(ClampToConcrete(right.GetDignity()));
    auto dignity = static_cast<Dignity>(_random->GetRandomValueInRange(low, high));
    return GetCardRandomSuit(Card(dignity));
}

Card Deck::GetCard(const Card& card)
{
    Card result = card;
    // Both parts open must be tested first, or the suit branch would look for cards whose dignity
    // is Random.
    if (card.GetSuit() == Suit::Random && card.GetDignity() == Dignity::Random)
        result = GetRandomCard();
    else if (card.GetSuit() == Suit::Random)
        result = GetCardRandomSuit(card);
    else if (card.GetDignity() == Dignity::Random)
        result = GetCardRandomDignity(card);
    // A fully given card is returned even when the deck does not hold it; the removal then changes
    // nothing.
    Remove(result);
    return result;
}

void Deck::Remove(const Card& card)
{
    auto it = std::find_if(_deck.begin(), _deck.end(), [&](const Card& own) { return own.Equals(card); });
    if (it != _deck.end())
        _deck.erase(it);
}

Card Deck::GetRandomCard()
{
    // Only an empty deck gets a new pack; a partly drawn one stays as it is.
    if (_deck.empty())
        AddPack();
    return _deck[static_cast<std::size_t>(_random->GetRandomValue(static_cast<int>(_deck.size())))];
}

Card Deck::GetCardRandomSuit(const Card& card)
{
    return PickOrRefill(
        _deck, *_random, [&](const Card& own) { return own.GetDignity() == card.GetDignity(); }, ConcreteSuitCount,
        [&](int suit) { return Card(static_cast<Suit>(suit), card.GetDignity()); });
}

Card Deck::GetCardRandomDignity(const Card& card)
{
    return PickOrRefill(
        _deck, *_random, [&](const Card& own) { return own.GetSuit() == card.GetSuit(); }, ConcreteDignityCount,
        [&](int dignity) { return Card(card.GetSuit(), static_cast<Dignity>(dignity)); });
}

}
