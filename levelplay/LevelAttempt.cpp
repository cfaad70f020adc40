/*
 * Settles a level's table and move sequence into its record, then keeps the score of one attempt.
 * Record turns each verdict into coins or a spent attempt, and EndTest only reads those counters,
 * so a caller books a prediction first and tests for the end afterwards.
 */
#include "levelplay/LevelAttempt.h"

#include "cards/FabricGameLevelMoves.h"
#include "levels/LevelSettings.h"

namespace MyGame::LevelPlay {

using namespace Level::GameLevel;

// A negative count becomes zero, which leaves the attempt spent from the start: Record books
// nothing and EndTest gives Lost. _attempts copies _startAttempts, so that field must stay
// declared first.
LevelAttempt::LevelAttempt(const LevelSettings& settings, int attempts)
    : _settings(settings)
    , _startAttempts(attempts < 0 ? 0 : attempts)
    , _attempts(_startAttempts)
{
}

std::unique_ptr<Field::GameLevelField> LevelAttempt::SettleField(
    DB::LevelData& level, const Field::GameLevelFieldSettings& settings, Core::RandomSource& random)
{
    if (!level.PlacesCardsPoint.empty())
        return std::make_unique<Field::GameLevelFieldPremadeLevel>(
            level.ActiveCardPoint, level.PlacesCardsPoint, settings);
    auto field = std::make_unique<Field::GameLevelFieldRandomGeneratedLevel>(level.CountCards, settings, random);
    level.CountCards = field->CountCards();
    level.ActiveCardPoint = field->ActiveCardPoint();
    // With points stored here, a later call for this level takes the premade branch above and uses
    // no random numbers.
    level.PlacesCardsPoint = field->StacksCardsPoints();
    return field;
}

std::unique_ptr<Moves::IGameLevelMoves> LevelAttempt::SettleMoves(
    DB::LevelData& level, int countLoseLevel, const Moves::MovesContext& context)
{
    auto moves = Moves::FabricGameLevelMoves::Get(level, countLoseLevel, context);
    level.ActiveCard = moves->ActiveCard();
    return moves;
}

void LevelAttempt::Record(ChoiceType choice, bool isTrue)
{
    if (_attempts <= 0)
        return;
    ++_predictions;
    if (isTrue) {
        ++_predictionsTrue;
        _countCoins += _settings.GetCountCoinsByChoiceType(choice);
    } else {
        --_attempts;
    }
}

LevelAttemptOutcome LevelAttempt::EndTest(bool noCard) const
{
    if (_attempts <= 0)
        return LevelAttemptOutcome::Lost;
    return noCard ? LevelAttemptOutcome::Won : LevelAttemptOutcome::Playing;
}

}
