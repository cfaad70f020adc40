/*
 * Checks drawing from a deck: by pattern, by concrete card and by range, and what each does to the
 * cards left. A pattern draw removes a card and first refills a set that has run out, while a
 * range draw leaves its card in place. Decks take their randomness from a seeded source, so
 * results repeat for a seed, and several tests loop over seeds to cover different draws.
 */
#include "cards/Deck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace MyGame::Level::Card;
using MyGame::Core::RandomSource;

// Equals lets Random fields match, so a pattern counts its whole set and a concrete card counts
// just its own copies.
int CountOf(const Deck& deck, Card pattern)
{
    const auto& cards = deck.GetCards();
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [&](const Card& c) { return pattern.Equals(c); }));
}

// Draws every card of `pattern` out of the deck.
void DrainAll(Deck& deck, Card pattern)
{
    // The count is checked before each draw, because drawing a pattern with no card left would put
    // its whole set back.
    while (CountOf(deck, pattern) > 0)
        deck.GetCard(pattern);
}

TEST(Deck, NewDeckIsInBuildOrder)
{
    RandomSource random(1);
    Deck deck(random);
    const auto& cards = deck.GetCards();
    ASSERT_EQ(cards.size(), 52u);
    EXPECT_EQ(cards[0], Card(Suit::Clubs, Dignity::Two));
    EXPECT_EQ(cards[1], Card(Suit::Diamonds, Dignity::Two));
    EXPECT_EQ(cards[2], Card(Suit::Hearts, Dignity::Two));
    EXPECT_EQ(cards[3], Card(Suit::Spades, Dignity::Two));
    EXPECT_EQ(cards[4], Card(Suit::Clubs, Dignity::Three));
    EXPECT_EQ(cards[51], Card(Suit::Spades, Dignity::Ace));
}

TEST(Deck, DrawByPatternRefillsAnExhaustedSet)
{
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        RandomSource random(seed);
        Deck deck(random);

        DrainAll(deck, Card(Dignity::Seven));
        // The four Sevens are gone: 52 - 4 = 48.
        ASSERT_EQ(deck.GetCards().size(), 48u);
        Card seven = deck.GetCard(Card(Dignity::Seven));
        EXPECT_EQ(seven.GetDignity(), Dignity::Seven);
        EXPECT_TRUE(seven.IsConcrete());
        EXPECT_EQ(deck.GetCards().size(), 51u) << "four Sevens added, one drawn";
        EXPECT_EQ(CountOf(deck, Card(Dignity::Seven)), 3);

        DrainAll(deck, Card(Suit::Hearts));
        // The size is read here because it depends on the Seven drawn above. If that was the Seven
        // of Hearts, twelve Hearts were left to drain and 51 - 12 = 39 cards remain; otherwise 51
        // - 13 = 38.
        std::size_t before = deck.GetCards().size();
        Card heart = deck.GetCard(Card(Suit::Hearts));
        EXPECT_TRUE(heart.IsHearts() && heart.IsConcrete());
        EXPECT_EQ(deck.GetCards().size(), before + 12) << "thirteen Hearts added, one drawn";
    }
}

TEST(Deck, DrawByPatternTakesARemainingCard)
{
    RandomSource random(7);
    Deck deck(random);
    Card heart = deck.GetCard(Card(Suit::Hearts));
    EXPECT_TRUE(heart.IsHearts() && heart.IsConcrete());
    EXPECT_EQ(deck.GetCards().size(), 51u);
    // The drawn card is concrete, so this looks for that exact card and shows it left the deck.
    EXPECT_EQ(CountOf(deck, heart), 0);
}

TEST(Deck, ConcreteCardIsHandedOutAgain)
{
    RandomSource random(3);
    Deck deck(random);
    Card ace(Suit::Spades, Dignity::Ace);
    EXPECT_EQ(deck.GetCard(ace), ace);
    EXPECT_EQ(deck.GetCards().size(), 51u);
    auto before = deck.GetCards();
    EXPECT_EQ(deck.GetCard(ace), ace);
    // The second request finds the ace already drawn and still returns it. Comparing whole lists
    // shows that nothing was added, removed or reordered, unlike a pattern draw, which would
    // refill.
    EXPECT_EQ(deck.GetCards(), before);
}

TEST(Deck, EmptyDeckIsRefilledBeforeADraw)
{
    RandomSource random(5);
    Deck deck(random);
    // An Empty pattern matches any card, so 52 draws use up the deck and the next one must refill
    // it: 52 - 1 = 51.
    for (int i = 0; i < 52; ++i)
        deck.GetCard(Card::Empty());
    ASSERT_TRUE(deck.GetCards().empty());
    Card card = deck.GetCard(Card::Empty());
    EXPECT_TRUE(card.IsConcrete());
    EXPECT_EQ(deck.GetCards().size(), 51u);
}

// The bounds low and high are both inclusive and describe the dignity of the returned card.
struct RangeCase {
    const char* name;
    Card left;
    Card right;
    Dignity low;
    Dignity high;
};

// A Random bound ranks above Ace and is clamped to it, so Queen to any Heart means Queen to Ace,
// and two Empty bounds leave just the Aces.
const RangeCase RangeCases[] = {
    { "single dignity", Card(Dignity::Five), Card(Dignity::Five), Dignity::Five, Dignity::Five },
    { "bound suits play no part", Card(Suit::Hearts, Dignity::Six), Card(Suit::Clubs, Dignity::Ten), Dignity::Six,
        Dignity::Ten },
    { "random upper bound is an Ace", Card(Dignity::Queen), Card(Suit::Hearts), Dignity::Queen, Dignity::Ace },
    { "empty bounds clamp to Ace", Card::Empty(), Card::Empty(), Dignity::Ace, Dignity::Ace },
};

TEST(Deck, CardInRangeStaysInTheDeck)
{
    for (const auto& c : RangeCases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed = 0; seed < 50; ++seed) {
            RandomSource random(seed);
            Deck deck(random);
            Card card = deck.GetCardInRange(c.left, c.right);
            ASSERT_TRUE(card.IsConcrete());
            EXPECT_GE(card.GetDignity(), c.low);
            EXPECT_LE(card.GetDignity(), c.high);
            EXPECT_EQ(deck.GetCards().size(), 52u);
            // The card is still there exactly once, so it was neither taken out nor added a second
            // time.
            EXPECT_EQ(CountOf(deck, card), 1);
        }
    }
}

TEST(Deck, CardInRangeAfterTheDignityIsGoneAddsOnlyConcreteCards)
{
    RandomSource random(11);
    Deck deck(random);
    DrainAll(deck, Card(Dignity::Ace));
    // Two Empty bounds ask for an Ace after all four were drained. The deck gets them back and
    // keeps the chosen one: 48 + 4 = 52.
    Card card = deck.GetCardInRange(Card::Empty(), Card::Empty());
    EXPECT_EQ(card.GetDignity(), Dignity::Ace);
    EXPECT_EQ(deck.GetCards().size(), 52u);
    // A refill made from the unclamped bounds could add cards with a Random field, which the size
    // alone would not reveal.
    for (const auto& own : deck.GetCards())
        EXPECT_TRUE(own.IsConcrete()) << own;
}

TEST(Deck, AvailabilityAndExclusionLeaveTheDeckAlone)
{
    RandomSource random(2);
    Deck deck(random);
    Card aceSpades(Suit::Spades, Dignity::Ace);
    deck.GetCard(aceSpades);
    auto before = deck.GetCards();

    // The King pattern still has cards in the deck and stays in the answer; the Ace of Spades was
    // drawn above and is filtered out.
    EXPECT_EQ(deck.GetAvailabilityCards({ Card(Dignity::King), aceSpades }), std::vector<Card> { Card(Dignity::King) });
    EXPECT_EQ(deck.GetCards(), before);

    // A second deck starts with its own full 52 cards although it shares the random source.
    Deck fresh(random);
    auto kept = fresh.GetOutExcludeCards({ Card(Dignity::Seven) });
    EXPECT_EQ(kept.size(), 48u);
    EXPECT_TRUE(std::none_of(kept.begin(), kept.end(), [](const Card& c) { return c.GetDignity() == Dignity::Seven; }));
    EXPECT_EQ(kept.front(), Card(Suit::Clubs, Dignity::Two)) << "deck order kept";
    // With nothing to exclude, the whole deck comes back.
    EXPECT_EQ(fresh.GetOutExcludeCards({}).size(), 52u);
}

}
