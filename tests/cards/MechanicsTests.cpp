/*
 * Checks how a scripted move and a player's prediction become a card proposal, and how a drawn
 * card is then judged. Handle proposes and the test draws afterwards with Deck::GetCard, because a
 * proposal may be a pattern such as a suit alone, or Empty. Other tests look at what Handle writes
 * back to the move or keeps as candidates. Where chance matters, a case is replayed over a range
 * of seeds, with one RandomSource given to both deck and mechanic so that a failing seed can be
 * run again.
 */
#include "cards/BaseMechanic.h"
#include "cards/FabricMechanics.h"

#include "tests/cards/helpers/ScriptHelpers.h"

#include <gtest/gtest.h>

namespace {

using namespace MyGame::Level::GameLevel;
using namespace MyGame::Level::GameLevel::Mechanics;
using MyGame::Core::RandomSource;
using MyGame::Level::Card::Card;
using MyGame::Level::Card::Deck;
using MyGame::Level::Card::Dignity;
using MyGame::Level::Card::Suit;
using MyGame::Level::GameLevel::Moves::Move;
using MyGame::Level::GameLevel::Moves::MoveType;

// Seeds 0 to 199 are tried per case. A rule that must hold is asserted for each seed, while an
// outcome that is merely possible is collected over the whole run.
constexpr int Seeds = 200;

using TestHelpers::MakeMove;

struct VerdictCase {
    ChoiceType choice;
    Card drawn;
    Card current;
    bool verdict;
};

// Equal dignities satisfy both Big and Less: an Eight on an Eight is true either way. Suit and
// colour predictions look at the drawn card alone, so a Club on a Spade fails Spades although the
// active card is one. The last row passes a value that names no prediction and pins its verdict to
// true.
const VerdictCase VerdictCases[] = {
    { ChoiceType::Big, Card(Suit::Clubs, Dignity::Nine), Card(Suit::Hearts, Dignity::Eight), true },
    { ChoiceType::Big, Card(Suit::Clubs, Dignity::Seven), Card(Suit::Hearts, Dignity::Eight), false },
    { ChoiceType::Big, Card(Suit::Clubs, Dignity::Eight), Card(Suit::Hearts, Dignity::Eight), true },
    { ChoiceType::Less, Card(Suit::Clubs, Dignity::Eight), Card(Suit::Hearts, Dignity::Eight), true },
    { ChoiceType::Less, Card(Suit::Clubs, Dignity::Ace), Card(Suit::Hearts, Dignity::Two), false },
    { ChoiceType::Red, Card(Suit::Diamonds, Dignity::Two), Card(Suit::Clubs, Dignity::Two), true },
    { ChoiceType::Red, Card(Suit::Spades, Dignity::Two), Card(Suit::Hearts, Dignity::Two), false },
    { ChoiceType::Black, Card(Suit::Clubs, Dignity::Two), Card(Suit::Hearts, Dignity::Two), true },
    { ChoiceType::Hearts, Card(Suit::Hearts, Dignity::Four), Card(Suit::Clubs, Dignity::Two), true },
    { ChoiceType::Spades, Card(Suit::Clubs, Dignity::Four), Card(Suit::Spades, Dignity::Two), false },
    { static_cast<ChoiceType>(9), Card(Suit::Clubs, Dignity::Four), Card(Suit::Spades, Dignity::Two), true },
};

TEST(ChoiceType, VerdictFollowsTheDrawnCard)
{
    for (const auto& c : VerdictCases) {
        SCOPED_TRACE(ToString(c.choice) + " " + c.drawn.ToString() + " on " + c.current.ToString());
        EXPECT_EQ(IsChoiceTrue(c.choice, c.drawn, c.current), c.verdict);
    }
}

TEST(FabricMechanics, NewMechanicPerCallAndNoneOutsideTheEight)
{
    GameLevelMechanicSettings settings;
    RandomSource random(1);
    auto first = FabricMechanics::GetMechanic(ChoiceType::Big, settings, random);
    auto second = FabricMechanics::GetMechanic(ChoiceType::Big, settings, random);
    ASSERT_TRUE(first && second);
    // Both mechanics are still alive here, so a reused address cannot make two objects look like
    // one.
    EXPECT_NE(first.get(), second.get());
    for (int value = 0; value < ChoiceTypeCount; ++value)
        EXPECT_NE(FabricMechanics::GetMechanic(static_cast<ChoiceType>(value), settings, random), nullptr);
    // 8 is the first value past the known predictions and yields null, so a caller that casts a
    // raw number has to check the result.
    EXPECT_EQ(FabricMechanics::GetMechanic(static_cast<ChoiceType>(8), settings, random), nullptr);
}

TEST(Mechanics, SameDignityIsExcludedAndRecordedOnTheMove)
{
    GameLevelMechanicSettings settings(false, {});
    Card seven(Suit::Diamonds, Dignity::Seven);
    for (int seed = 0; seed < Seeds; ++seed) {
        RandomSource random(seed);
        Deck deck(random);
        Move move = Move::GetRandom();
        // Handle takes the move by reference and writes the exclusion into it. A fresh move per
        // seed keeps the entry of one seed from showing up in the next.
        Card proposal = FabricMechanics::GetMechanic(ChoiceType::Big, settings, random)->Handle(move, seven, deck);
        ASSERT_NE(proposal.GetDignity(), Dignity::Seven) << "seed " << seed;
        EXPECT_TRUE(move.ExcludeCards);
        // The recorded entry has a dignity but no suit, so it covers Sevens whatever their suit
        // and not just the active Seven of Diamonds.
        EXPECT_EQ(move.Cards, std::vector<Card> { Card(Dignity::Seven) });
    }
}

TEST(Mechanics, SameDignityWaivedForListedActiveCards)
{
    // A waived rule leaves the move untouched, and an Ace may follow an Ace.
    GameLevelMechanicSettings settings(false, { Card(Dignity::Ace) });
    Card ace(Suit::Hearts, Dignity::Ace);
    bool aceFollowed = false;
    for (int seed = 0; seed < Seeds; ++seed) {
        RandomSource random(seed);
        Deck deck(random);
        Move move = Move::GetRandom();
        Card proposal = FabricMechanics::GetMechanic(ChoiceType::Big, settings, random)->Handle(move, ace, deck);
        EXPECT_EQ(move, Move::GetRandom());
        // A single seed need not propose an Ace, so one hit over the whole run is enough.
        aceFollowed = aceFollowed || proposal.GetDignity() == Dignity::Ace;
    }
    EXPECT_TRUE(aceFollowed);
}

TEST(Mechanics, SameDignityRuleDropsOneMatchingIncludeEntry)
{
    GameLevelMechanicSettings settings(false, {});
    RandomSource random(4);
    Deck deck(random);
    Card king(Suit::Clubs, Dignity::King);
    // The active card is the King of Clubs. The entry equal to Card(Dignity::King) goes, while the
    // King of Hearts stays, because it names a suit and is a different entry. The rest keeps its
    // order, and the move remains an include list instead of gaining an exclusion.
    Move move = MakeMove(MoveType::RandomCard,
        { Card(Suit::Hearts, Dignity::King), Card(Dignity::King), Card(Suit::Hearts, Dignity::Two) });
    FabricMechanics::GetMechanic(ChoiceType::Less, settings, random)->Handle(move, king, deck);
    EXPECT_EQ(move.Cards, (std::vector<Card> { Card(Suit::Hearts, Dignity::King), Card(Suit::Hearts, Dignity::Two) }));
    EXPECT_FALSE(move.ExcludeCards);
}

// One scripted move against a fixed active card: what the mechanic may propose, and
// whether the deck's card then makes the prediction come true.
struct ProposalCase {
    const char* name;
    ChoiceType choice;
    MoveType type;
    Card current;
    // Empty means no restriction: MakeMove sets IncludeCards for a non-empty list alone.
    std::vector<Card> include;
    bool allowSameCard;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    bool (*proposalOk)(const Card&);
    // -1 goes with the Empty proposals: the deck then chooses the card, and either outcome is
    // valid.
    int verdict; // 1 true, 0 false, -1 either.
};

// Several rows pin the fallback for a list that holds nothing suitable. Big over a King with a Two
// listed proposes Card(Dignity::King); the draw is then a King, and equal dignity counts as true,
// hence verdict 1. Hearts over the Five of Spades with Clubs listed proposes a Spade, which cannot
// be a Heart, hence verdict 0 even on a WinCard move.
const ProposalCase ProposalCases[] = {
    { "win on Big with only a losing card listed falls back to the active dignity", ChoiceType::Big, MoveType::WinCard,
        Card(Suit::Spades, Dignity::King), { Card(Suit::Clubs, Dignity::Two) }, false,
        [](const Card& c) { return c == Card(Dignity::King); }, 1 },
    { "win on Hearts over a Spade with only Clubs listed falls back to a Spade and fails", ChoiceType::Hearts,
        MoveType::WinCard, Card(Suit::Spades, Dignity::Five), { Card(Suit::Clubs) }, false,
        [](const Card& c) { return c == Card(Suit::Spades); }, 0 },
    { "lose on Less over a Two proposes a higher card", ChoiceType::Less, MoveType::LoseCard,
        Card(Suit::Clubs, Dignity::Two), {}, false,
        [](const Card& c) { return c.IsConcrete() && c.GetDignity() > Dignity::Two; }, 0 },
    { "lose on Less over a Two with only Twos listed proposes Empty", ChoiceType::Less, MoveType::LoseCard,
        Card(Suit::Clubs, Dignity::Two), { Card(Suit::Hearts, Dignity::Two), Card(Suit::Spades, Dignity::Two) }, true,
        [](const Card& c) { return c.IsEmpty(); }, -1 },
    { "lose on a suit proposes another suit", ChoiceType::Diamonds, MoveType::LoseCard,
        Card(Suit::Diamonds, Dignity::Nine), {}, false, [](const Card& c) { return !c.IsDiamonds(); }, 0 },
    { "win on Red proposes a red card", ChoiceType::Red, MoveType::WinCard, Card(Suit::Clubs, Dignity::Nine), {}, false,
        [](const Card& c) { return c.IsRed(); }, 1 },
    { "win on Black picks among listed patterns", ChoiceType::Black, MoveType::WinCard,
        Card(Suit::Hearts, Dignity::Nine), { Card(Suit::Hearts), Card(Suit::Spades) }, false,
        [](const Card& c) { return c == Card(Suit::Spades); }, 1 },
    { "lose on Black counts a listed Random suit as winning", ChoiceType::Black, MoveType::LoseCard,
        Card(Suit::Hearts, Dignity::Nine), { Card(Dignity::Four) }, false, [](const Card& c) { return c.IsEmpty(); },
        -1 },
    { "unknown move type proposes Empty", ChoiceType::Big, static_cast<MoveType>(7), Card(Suit::Hearts, Dignity::Nine),
        {}, false, [](const Card& c) { return c.IsEmpty(); }, -1 },
};

TEST(Mechanics, ProposalFitsTheScriptedVerdict)
{
    for (const auto& c : ProposalCases) {
        SCOPED_TRACE(c.name);
        GameLevelMechanicSettings settings(c.allowSameCard, {});
        for (int seed = 0; seed < Seeds; ++seed) {
            RandomSource random(seed);
            Deck deck(random);
            Move move = MakeMove(c.type, c.include);
            Card proposal = FabricMechanics::GetMechanic(c.choice, settings, random)->Handle(move, c.current, deck);
            ASSERT_TRUE(c.proposalOk(proposal)) << "seed " << seed << ": " << proposal;
            // The draw turns the pattern into a real card, and it has to do so for an Empty
            // proposal as well.
            Card drawn = deck.GetCard(proposal);
            ASSERT_TRUE(drawn.IsConcrete());
            if (c.verdict >= 0) {
                ASSERT_EQ(IsChoiceTrue(c.choice, drawn, c.current), c.verdict == 1) << "seed " << seed << ": " << drawn;
            }
        }
    }
}

TEST(Mechanics, DrawnOutIncludeListFallsBackToTheWholeDeck)
{
    // The same-dignity rule is off here; it would otherwise bar the Nines, and the candidates
    // could not equal the whole deck.
    GameLevelMechanicSettings settings(true, {});
    RandomSource random(9);
    Deck deck(random);
    Card listed(Suit::Clubs, Dignity::Three);
    // Drawing the Three of Clubs leaves the include list below with no card to match.
    deck.GetCard(listed);
    auto mechanic = FabricMechanics::GetMechanic(ChoiceType::Big, settings, random);
    auto* base = dynamic_cast<BaseMechanic*>(mechanic.get());
    ASSERT_NE(base, nullptr);
    Move move = MakeMove(MoveType::RandomCard, { listed });
    mechanic->Handle(move, Card(Suit::Hearts, Dignity::Nine), deck);
    // The comparison is with the deck as it stands after the draw, so the Three of Clubs is absent
    // from both sides.
    EXPECT_EQ(base->GetCandidates(), deck.GetCards());
}

}
