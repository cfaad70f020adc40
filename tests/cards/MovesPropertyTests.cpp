/*
 * Plays level scripts from first to last card with random players and checks rules that must hold
 * whatever cards come up. PlayClass takes the variants of one result type, replays them over many
 * seeds and follows each turn from prediction to drawn card, verdict and remaining moves.
 * CheckReplanning models separately how the remaining moves should change, and the moves read
 * after one turn are the starting point for the next. Shares gathers counts over the class for a
 * printed summary and, for Lose, a final bound on lost attempts.
 */
#include "cards/FabricGameLevelMoves.h"
#include "cards/GameLevelMovesWin.h"
#include "tests/core/helpers/SettingsFolder.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace MyGame::Level::GameLevel::Moves;
using MyGame::Core::RandomSource;
using MyGame::Level::LevelResultType;
using MyGame::Level::Card::Card;
using MyGame::Level::Card::Dignity;
using MyGame::Level::DB::LevelData;
using MyGame::Level::GameLevel::ChoiceType;
using MyGame::Level::GameLevel::Mechanics::GameLevelMechanicSettings;

// The scripts are designed for levels that allow this many wrong predictions.
constexpr int DesignAttempts = 3;

// Fewer under the sanitizers, which slow the rules about tenfold.
#if defined(__SANITIZE_ADDRESS__)
#define TURNUP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// __has_feature is tested in an #if nested under its defined() check, because a preprocessor that
// lacks it could not parse the call within one combined condition.
#define TURNUP_SANITIZED 1
#endif
#endif
#ifdef TURNUP_SANITIZED
constexpr int AttemptsPerClass = 4000;
#else
// Shared out between the variants of a class. A value above 10,000 could let attempt numbers run
// into the next CountCard block of the seed formula in PlayClass.
constexpr int AttemptsPerClass = 10000;
#endif

std::vector<MoveType> TypesOf(std::span<const Move> moves)
{
    std::vector<MoveType> types;
    for (const auto& move : moves)
        types.push_back(move.Type);
    return types;
}

int CountOf(const std::vector<MoveType>& types, MoveType type)
{
    return static_cast<int>(std::count(types.begin(), types.end(), type));
}

// A bound that compares above Ace is capped at Ace, the highest dignity a real card has; lower
// ones pass unchanged.
Dignity Clamped(Dignity dignity)
{
    return std::min(dignity, Dignity::Ace);
}

// Big or Less, whichever more dignities favour.
ChoiceType SensibleChoice(const Card& current, RandomSource& random)
{
    // On a scale of 0 to 12, 6 has six values on either side, so chance decides. At 5 there are
    // seven above and five below, hence Big; at 7 it is the reverse. The tie break uses the
    // attempt's own source and so shifts its later draws.
    int dignity = static_cast<int>(current.GetDignity());
    if (dignity == 6)
        return random.GetRandomValue(2) ? ChoiceType::Big : ChoiceType::Less;
    return dignity < 6 ? ChoiceType::Big : ChoiceType::Less;
}

// Where two counters share a line, the first is the base and the second a subset of it, which is
// how the percentages are formed.
struct Shares {
    int winMoves = 0, winMovesTrue = 0;
    int loseMoves = 0, loseMovesFalse = 0;
    int cards = 0, repeatedCards = 0;
    int predictions = 0;
    // Attempts with DesignAttempts or more misses, by kind of player.
    int attempts[2] = {}, lostAttempts[2] = {};
};

// After a prediction the moves left are those before it minus the one played, except that
// a chance loss cancels the last planned loss and (Win) the rest may turn into wins once.
void CheckReplanning(LevelResultType type, std::vector<MoveType> expected, const std::vector<MoveType>& after,
    bool isTrue, MoveType played, bool& converted)
{
    bool winClass = type == LevelResultType::Win || type == LevelResultType::WinAfterLoseRandom;
    // With {RandomCard, LoseCard, WinCard, LoseCard} left after a missed RandomCard, the result is
    // {RandomCard, LoseCard, WinCard, RandomCard}. The search runs from the back, and without a
    // planned loss nothing changes. Random levels keep their script as written.
    if (type != LevelResultType::Random && !isTrue && played == MoveType::RandomCard) {
        auto last = std::find(expected.rbegin(), expected.rend(), MoveType::LoseCard);
        if (last != expected.rend())
            *last = MoveType::RandomCard;
    }
    // Must follow the cancellation, which may have removed the last loss: {LoseCard, WinCard}
    // after a chance miss becomes {RandomCard, WinCard} and then {WinCard, WinCard} in the same
    // turn. The caller keeps the flag across the turns of an attempt.
    if (winClass && !converted && CountOf(expected, MoveType::LoseCard) == 0) {
        converted = true;
        std::fill(expected.begin(), expected.end(), MoveType::WinCard);
    }
    // A failed ASSERT leaves this function but not PlayClass, which plays on from the moves it has
    // read.
    ASSERT_EQ(after, expected);
}

void PlayClass(LevelResultType type)
{
    // The world whose services the play reaches.
    Engine::Headless host;
    // The shipped assets, played with the debug log off (the shipped config turns it on).
    GameLevelMovesSettings settings = GameLevelMovesSettings::Instance();
    // Both settings are local copies made before SettingsFolder is set up, so the play keeps the
    // shipped values.
    GameLevelMechanicSettings mechanic = GameLevelMechanicSettings::Instance();
    TestHelpers::SettingsFolder quiet;
    quiet.Write("GlobalSettings", R"({"config": {"logEnabled": false}})");
    const auto& variants = settings.GetVariants(type);
    ASSERT_FALSE(variants.empty());
    bool winClass = type == LevelResultType::Win || type == LevelResultType::WinAfterLoseRandom;
    Shares shares;
    // Integer division: with 10,000 attempts, three variants get 3333 each.
    int attemptsPerVariant = AttemptsPerClass / static_cast<int>(variants.size());

    for (const auto& variant : variants) {
        // A script is a row of windows of CountCard moves: 15 moves at 5 cards make three windows.
        int windows = static_cast<int>(variant.Moves.size()) / variant.CountCard;
        for (int attempt = 0; attempt < attemptsPerVariant; ++attempt) {
            // Type and card count fill the upper digits: type 1, 5 cards and attempt 42 give
            // 1,050,042. The trace prints the seed so that a failing attempt can be replayed.
            std::uint64_t seed = static_cast<std::uint64_t>(type) * 1'000'000 + variant.CountCard * 10'000 + attempt;
            SCOPED_TRACE(testing::Message() << ToString(type) << " " << variant.CountCard << " seed " << seed);
            RandomSource random(seed);
            // Half the attempts play any of the eight predictions, half only sensible Big or Less.
            bool sensible = attempt % 2 == 1;
            // Halving gives an any-play attempt and the sensible one after it the same loss count.
            // Counts run from 0 to windows inclusive, one past the last window's index.
            int countLoseLevel = (attempt / 2) % (windows + 1);
            LevelData level;
            level.ResultType = type;
            level.CountCards = variant.CountCard;
            // The moves are given pointers to these locals, which are declared earlier and so
            // outlive them.
            auto made = FabricGameLevelMoves::Get(level, countLoseLevel, { &settings, &mechanic, &random });
            auto& moves = dynamic_cast<GameLevelMoves&>(*made);
            // Null when the moves are not a GameLevelMovesWin; the counter checks below are then
            // skipped.
            auto* win = dynamic_cast<GameLevelMovesWin*>(made.get());

            Card active = moves.ActiveCard();
            ASSERT_TRUE(active.IsConcrete());
            ASSERT_GE(active.GetDignity(), Clamped(variant.MinActiveCard.GetDignity()));
            ASSERT_LE(active.GetDignity(), Clamped(variant.MaxActiveCard.GetDignity()));

            // With three windows, loss counts 2 and 3 both play window 2, which at 5 cards is
            // moves 10 to 14.
            int window = std::min(countLoseLevel, windows - 1);
            auto first = variant.Moves.begin() + window * variant.CountCard;
            std::vector<MoveType> remaining = TypesOf({ first, first + variant.CountCard });
            ASSERT_EQ(TypesOf(moves.GetRemainingMoves()), remaining);
            int plannedLosses = CountOf(remaining, MoveType::LoseCard);

            std::vector<Card> shown = { active };
            Card current = active;
            bool converted = false;
            int wrong = 0;
            int suitCounter = win ? win->GetCounterSuitPlayed() : 0;
            for (int turn = 0; turn < variant.CountCard; ++turn) {
                ChoiceType choice
                    = sensible ? SensibleChoice(current, random) : static_cast<ChoiceType>(random.GetRandomValue(8));
                auto [card, isTrue] = moves.GetCardByChoicePlayer(current, choice);
                ASSERT_TRUE(card.IsConcrete());
                ASSERT_EQ(isTrue, IsChoiceTrue(choice, card, current));
                MoveType played = moves.GetPlayedMoves().back().Type;
                auto after = TypesOf(moves.GetRemainingMoves());
                CheckReplanning(type, { remaining.begin() + 1, remaining.end() }, after, isTrue, played, converted);
                remaining = after;
                if (win) {
                    // The suit counter may fall or stay but not rise from turn to turn, with -1 as
                    // its floor.
                    ASSERT_LE(win->GetCounterSuitPlayed(), suitCounter);
                    ASSERT_GE(win->GetCounterSuitPlayed(), -1);
                    ASSERT_LE(win->GetCounterColorPlayed(), 2);
                    suitCounter = win->GetCounterSuitPlayed();
                }

                ++shares.predictions;
                wrong += isTrue ? 0 : 1;
                if (played == MoveType::WinCard) {
                    ++shares.winMoves;
                    shares.winMovesTrue += isTrue ? 1 : 0;
                } else if (played == MoveType::LoseCard) {
                    ++shares.loseMoves;
                    shares.loseMovesFalse += isTrue ? 0 : 1;
                }
                ++shares.cards;
                // The list starts with the opening active card, and the search precedes push_back,
                // as a card would otherwise match itself.
                if (std::find(shown.begin(), shown.end(), card) != shown.end())
                    ++shares.repeatedCards;
                shown.push_back(card);
                current = card;
            }
            ASSERT_TRUE(moves.GetRemainingMoves().empty()) << "the attempt plays exactly its cards";

            // A sensible player misses no more often than the window plans (or once, on a
            // first random move of a window that plans none), so a Win script is always won.
            if (winClass && sensible) {
                // Any-play attempts are left out because a suit prediction can fail even on a
                // WinCard move. The next assert checks the script itself: two planned losses stay
                // below DesignAttempts, three would not.
                ASSERT_LE(wrong, std::max(plannedLosses, 1));
                ASSERT_LT(std::max(plannedLosses, 1), DesignAttempts);
            }
            ++shares.attempts[sensible];
            shares.lostAttempts[sensible] += wrong >= DesignAttempts ? 1 : 0;
        }
    }

    // A base of zero, such as a script without LoseCard moves, gives 0 instead of a division by
    // zero.
    auto share = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
    std::printf("%-18s %6d attempts %7d predictions: WinCard came true %6.2f%% of %d, LoseCard failed %6.2f%% of %d, "
                "repeated cards %5.2f%%; %d+ misses with sensible play %6.2f%%, with any play %6.2f%%\n",
        ToString(type).c_str(), shares.attempts[0] + shares.attempts[1], shares.predictions,
        share(shares.winMovesTrue, shares.winMoves), shares.winMoves, share(shares.loseMovesFalse, shares.loseMoves),
        shares.loseMoves, share(shares.repeatedCards, shares.cards), DesignAttempts,
        share(shares.lostAttempts[1], shares.attempts[1]), share(shares.lostAttempts[0], shares.attempts[0]));
    // A planned loss fails to bite only when the deck has run out of every losing card.
    if (type == LevelResultType::Lose) {
        // Both kinds of player count together: of 10,000 attempts, at least 9950 need three or
        // more misses.
        EXPECT_GE(
            share(shares.lostAttempts[0] + shares.lostAttempts[1], shares.attempts[0] + shares.attempts[1]), 99.5);
    }
}

TEST(MovesProperty, WinLevels)
{
    PlayClass(LevelResultType::Win);
}
TEST(MovesProperty, LoseLevels)
{
    PlayClass(LevelResultType::Lose);
}
TEST(MovesProperty, RandomLevels)
{
    // CheckReplanning expects no change to the remaining moves here, whatever the predictions
    // bring.
    PlayClass(LevelResultType::Random);
}
TEST(MovesProperty, WinAfterLoseRandomLevels)
{
    // Held to the same conversion into wins and the same limit on misses as Win.
    PlayClass(LevelResultType::WinAfterLoseRandom);
}

}
