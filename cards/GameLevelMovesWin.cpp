/*
 * Steers an attempt towards a win by rewriting the types of unplayed moves before and after each
 * prediction. The two counters carry suit and colour predictions from one call to the next;
 * drawing the cards stays with GameLevelMoves.
 */
#include "cards/GameLevelMovesWin.h"

#include <algorithm>

namespace MyGame::Level::GameLevel::Moves {

GameLevelMovesWin::GameLevelMovesWin(const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context)
    : GameLevelMoves(levelData, countLoseLevel, context)
{
    // Drawn after the active card, so a seeded attempt replays the same way.
    _counterSuitPlayed = Random().GetRandomValueInRange(0, 1);
}

void GameLevelMovesWin::TryRemainMovesBeforeChoice(ChoiceType choiceType)
{
    Move& next = RemainingMoves().front();

    if (IsSuit(choiceType) && next.Type != MoveType::LoseCard) {
        // Starting at 1, the first such prediction gets RandomCard, the second WinCard, and later
        // ones RandomCard at -1; starting at 0, the first gets WinCard.
        next.Type = _counterSuitPlayed == 0 ? MoveType::WinCard : MoveType::RandomCard;
        if (_counterSuitPlayed >= 0)
            --_counterSuitPlayed;
    }

    if (_counterColorPlayed == 1 && next.Type == MoveType::LoseCard)
        _counterColorPlayed = 0;

    if (IsRedOrBlack(choiceType)) {
        if (_counterColorPlayed >= 2) {
            next.Type = MoveType::LoseCard;
            _counterColorPlayed = 0;
        }
    } else {
        _counterColorPlayed = 0;
    }
}

void GameLevelMovesWin::TryRemainMovesAfterChoice(bool isTrue, const Move& currentMove, ChoiceType choiceType)
{
    if (isTrue && IsRedOrBlack(choiceType))
        ++_counterColorPlayed;

    // Must run before the search below: it may turn the last LoseCard into RandomCard, which then
    // triggers the switch to wins.
    ReplacePlannedLoss(isTrue, currentMove);

    auto remaining = RemainingMoves();
    bool plannedLoss = std::any_of(
        remaining.begin(), remaining.end(), [](const Move& move) { return move.Type == MoveType::LoseCard; });
    if (_isUpdateMovesAfterEndedLoseMoves && !plannedLoss) {
        _isUpdateMovesAfterEndedLoseMoves = false;
        for (auto& move : remaining)
            move.Type = MoveType::WinCard;
    }
}

}
