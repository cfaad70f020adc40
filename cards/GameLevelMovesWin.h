#pragma once
#include "cards/GameLevelMoves.h"

namespace MyGame::Level::GameLevel::Moves {

// A level meant to be won. Around every prediction it re-plans the remaining moves: a
// chance loss replaces a planned one; once no planned loss remains, every remaining move
// becomes a win (once per attempt); one suit prediction, the first or second that meets no
// planned loss, is made a sure win and later ones fall at random; and a colour prediction
// after two right ones in a row is made to fail.
class GameLevelMovesWin : public GameLevelMoves {
public:
    GameLevelMovesWin(const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context = {});

    int GetCounterSuitPlayed() const { return _counterSuitPlayed; }
    int GetCounterColorPlayed() const { return _counterColorPlayed; }

protected:
    void TryRemainMovesBeforeChoice(ChoiceType choiceType) override;
    void TryRemainMovesAfterChoice(bool isTrue, const Move& currentMove, ChoiceType choiceType) override;

private:
    // Set until the remaining moves have been turned into wins.
    bool _isUpdateMovesAfterEndedLoseMoves = true;
    // 0 or 1 at the start; counts down (to -1) on suit predictions that meet no LoseCard.
    int _counterSuitPlayed = 0;
    // Right colour predictions since another kind of prediction or the last forced loss.
    int _counterColorPlayed = 0;
};

// The replay of a lost generated Random level: played like Win, with its own variants.
class GameLevelMovesWinAfterLoseRandom final : public GameLevelMovesWin {
public:
    using GameLevelMovesWin::GameLevelMovesWin;
};

}
