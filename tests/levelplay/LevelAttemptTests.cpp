/*
 * Checks the rules of one attempt at a level without any scene: Record takes each verdict and
 * changes coins or attempts, then EndTest, told whether the cards have run out, says if the
 * attempt is won, lost or still going. A second part settles a generated level, first its field
 * and then its moves, and checks that the results are written back into the level data.
 */
#include "levelplay/LevelAttempt.h"

#include "engine/World.h"
#include "engine/backend/null/Headless.h"
#include "levels/LevelSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MyGame::Level::LevelSettings;
using MyGame::Level::GameLevel::ChoiceType;
using MyGame::LevelPlay::LevelAttempt;
using MyGame::LevelPlay::LevelAttemptOutcome;

// choice sets how many coins a right prediction earns; isTrue is the verdict.
struct Step {
    ChoiceType choice;
    bool isTrue;
};

// cards is the number on the table and may exceed the steps, which leaves the attempt with cards
// still to play.
struct AttemptCase {
    const char* name;
    std::vector<Step> steps;
    int cards;
    LevelAttemptOutcome outcome;
    int coins;
    int attemptsLeft;
};

TEST(LevelAttempt, VerdictsDecideCoinsAttemptsAndTheEnd)
{
    LevelSettings settings; // 3 attempts; 10, 15 and 30 coins
    // Big and Less earn 10 coins, Red and Black 15, a suit 30, so the first case makes 10 + 15 +
    // 30 = 55. A wrong prediction earns nothing and costs one attempt. Running out of attempts
    // outranks running out of cards: the fourth case does both and is lost.
    const AttemptCase cases[] = {
        { "all right", { { ChoiceType::Big, true }, { ChoiceType::Red, true }, { ChoiceType::Hearts, true } }, 3,
            LevelAttemptOutcome::Won, 55, 3 },
        { "three wrong lose with cards left",
            { { ChoiceType::Big, false }, { ChoiceType::Less, true }, { ChoiceType::Red, false },
                { ChoiceType::Black, false } },
            6, LevelAttemptOutcome::Lost, 10, 0 },
        { "a wrong last card with attempts left wins", { { ChoiceType::Spades, true }, { ChoiceType::Clubs, false } },
            2, LevelAttemptOutcome::Won, 30, 2 },
        { "the last attempt spent on the last card loses",
            { { ChoiceType::Big, false }, { ChoiceType::Big, false }, { ChoiceType::Big, false } }, 3,
            LevelAttemptOutcome::Lost, 0, 0 },
        { "cards left go on", { { ChoiceType::Red, true } }, 4, LevelAttemptOutcome::Playing, 15, 3 },
    };
    for (const AttemptCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelAttempt attempt(settings, settings.GetCountAttepmts());
        LevelAttemptOutcome outcome = LevelAttemptOutcome::Playing;
        int played = 0;
        for (const Step& step : c.steps) {
            attempt.Record(step.choice, step.isTrue);
            // Record comes first, so that EndTest sees the attempts left after this verdict. It is
            // told true only on the step that plays the last card; in the second case that is
            // never, as 4 steps do not reach 6 cards.
            outcome = attempt.EndTest(++played == c.cards);
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(attempt.CountCoins(), c.coins);
        EXPECT_EQ(attempt.Attempts(), c.attemptsLeft);
    }
}

TEST(LevelAttempt, VerdictsAfterTheLossChangeNothing)
{
    LevelSettings settings;
    LevelAttempt attempt(settings, 1);
    // This spends the only attempt. The right prediction after it would otherwise add 10 coins,
    // and the third would take attempts to -1 and predictions to 3.
    attempt.Record(ChoiceType::Big, false);
    attempt.Record(ChoiceType::Big, true);
    attempt.Record(ChoiceType::Big, false);
    EXPECT_EQ(attempt.Attempts(), 0);
    EXPECT_EQ(attempt.CountCoins(), 0);
    EXPECT_EQ(attempt.Predictions(), 1);
}

TEST(LevelAttempt, AGeneratedLayoutAndItsFirstCardAreWrittenIntoTheLevel)
{
    Engine::Headless host;
    MyGame::Core::RandomSource random(11);
    auto level = MyGame::Level::DB::LevelData::GetLevelDataForRandomGeneratedLevel(LevelSettings(), random);
    auto field
        = LevelAttempt::SettleField(level, MyGame::Level::GameLevel::Field::GameLevelFieldSettings::Instance(), random);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(level.PlacesCardsPoint.empty());
    // The level now holds the very points of the field, so what is played and what is stored
    // cannot differ.
    EXPECT_EQ(level.PlacesCardsPoint, field->StacksCardsPoints());
    EXPECT_EQ(MyGame::Level::GameLevel::Field::StackPoints::CountPoints(level.PlacesCardsPoint), level.CountCards);

    MyGame::Level::GameLevel::Moves::MovesContext context;
    context.random = &random;
    auto moves = LevelAttempt::SettleMoves(level, 0, context);
    // The level started with no particular active card; settling the moves picks one and writes it
    // back.
    EXPECT_TRUE(level.ActiveCard.IsConcrete());
    EXPECT_EQ(level.ActiveCard, moves->ActiveCard());

    // A level with a layout keeps it as it is.
    auto stored = level;
    // The generator has moved on since the first call, so a new draw here would likely give
    // another layout.
    LevelAttempt::SettleField(level, MyGame::Level::GameLevel::Field::GameLevelFieldSettings::Instance(), random);
    EXPECT_EQ(level.PlacesCardsPoint, stored.PlacesCardsPoint);
}

}
