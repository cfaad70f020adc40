#pragma once
#include "cards/GameLevelMoves.h"
#include "core/random/RandomSource.h"
#include "levels/LevelSettings.h"
#include "levels/records/LevelData.h"

#include <string>
#include <vector>

namespace LevelSimulator {

using MyGame::Level::DB::LevelData;
using MyGame::Level::GameLevel::ChoiceType;

// How a bot picks its prediction.
enum class BotKind {
    Random, // any prediction the level offers, evenly
    BestOdds // the prediction most likely to come true on the cards not seen yet
};

// What one attempt at a level came to.
struct AttemptResult {
    bool won = false;
    int predictions = 0;
    int predictionsTrue = 0;
    // Coins of the right predictions; paid only when the attempt is won.
    int coins = 0;
};

// Plays attempts by the level flow's rules: the table's field settles the layout and
// the move sequence the active card (both written into the level, as the card table
// does); every prediction comes from the bot; a wrong one costs an attempt, and the level
// is lost when none is left (even on its last card) and won when its cards run out.
class Simulation {
public:
    Simulation(const MyGame::Level::LevelSettings& settings, BotKind bot, MyGame::Core::RandomSource& random,
        int allowedMistakes)
        : _settings(settings)
        , _bot(bot)
        , _random(random)
        , _allowedMistakes(allowedMistakes)
    {
    }

    // `countLoseLevel` is how often the level has been lost since it was last won.
    AttemptResult PlayAttempt(LevelData& level, int countLoseLevel);

    // The predictions a level type offers, in the enumeration's order.
    static const std::vector<ChoiceType>& OfferedChoices(MyGame::Level::LevelType type);

private:
    ChoiceType Choose(const std::vector<ChoiceType>& offered, const MyGame::Level::Card::Card& active,
        const std::vector<MyGame::Level::Card::Card>& seen);

    const MyGame::Level::LevelSettings& _settings;
    BotKind _bot;
    MyGame::Core::RandomSource& _random;
    int _allowedMistakes;
};

}
