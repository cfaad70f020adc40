#pragma once
#include "cards/ChoiceType.h"
#include "cards/GameLevelMoves.h"
#include "cards/IGameLevelMoves.h"
#include "levels/GameLevelField.h"
#include "levels/records/LevelData.h"

#include <memory>

namespace MyGame::Level {
class LevelSettings;
}

namespace MyGame::LevelPlay {

using Level::LevelSettings;
namespace DB = Level::DB;

// Where an attempt stands after its end test.
enum class LevelAttemptOutcome { Playing, Won, Lost };

// The rules of one attempt at a level, without a scene: the table's layout and move
// sequence settled into the level, then coins for each right prediction and an attempt
// for each wrong one, and the end test. The level scene and the level simulator both
// play by it, so the balance the simulator reports is the game's.
class LevelAttempt {
public:
    // `attempts` wrong predictions end the attempt.
    LevelAttempt(const LevelSettings& settings, int attempts);

    // The layout of the level: its own when it has one, else one generated for its card
    // count. A generated layout is written back into the level (points and card count),
    // so the stored level replays the same table.
    static std::unique_ptr<Level::GameLevel::Field::GameLevelField> SettleField(DB::LevelData& level,
        const Level::GameLevel::Field::GameLevelFieldSettings& settings
        = Level::GameLevel::Field::GameLevelFieldSettings::Instance(),
        Core::RandomSource& random = Core::GameRandom());
    // The attempt's move sequence; writes its concrete first card into the level.
    static std::unique_ptr<Level::GameLevel::Moves::IGameLevelMoves> SettleMoves(
        DB::LevelData& level, int countLoseLevel, const Level::GameLevel::Moves::MovesContext& context = {});

    // Books the verdict of one prediction: its coins when right, one attempt when wrong.
    // Ignored once the attempts are spent.
    void Record(Level::GameLevel::ChoiceType choice, bool isTrue);
    // No attempts left loses, even on the last card; otherwise no card left wins.
    LevelAttemptOutcome EndTest(bool noCard) const;

    int Attempts() const { return _attempts; }
    int StartAttempts() const { return _startAttempts; }
    // Coins of the right predictions so far; paid only on a win.
    int CountCoins() const { return _countCoins; }
    int Predictions() const { return _predictions; }
    int PredictionsTrue() const { return _predictionsTrue; }

private:
    const LevelSettings& _settings;
    int _startAttempts;
    int _attempts;
    int _countCoins = 0;
    int _predictions = 0;
    int _predictionsTrue = 0;
};

}
