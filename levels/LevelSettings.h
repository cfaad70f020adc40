#pragma once
#include "cards/ChoiceType.h"
#include "core/random/GameRandom.h"
#include "core/settings/MySettingsAsset.h"
#include "levels/records/LevelType.h"

namespace MyGame::Level {

// The numbers every level shares (resource "LevelSettings"). Level numbers are 1-based.
class LevelSettings : public Core::MySettingsAsset<LevelSettings> {
public:
    static constexpr const char* ResourceName = "LevelSettings";

    // At the threshold itself the repeat is offered only once the level has been lost.
    bool IsLevelRepeatAllowed(int level, int countLoseLevel) const;
    bool IsLevelExitAllowed(int level) const { return level >= levelExitAllowed; }
    int GetCountCoinsByChoiceType(GameLevel::ChoiceType type) const;
    int GetCountAttepmts() const { return attempts; }
    // A count from the class's range, both ends included: Win and Lose have their own,
    // every other class takes the random range.
    int GetCountCards(LevelResultType levelResultType, Core::RandomSource& random = Core::GameRandom()) const;
    // The (min, max) range GetCountCards draws from.
    std::pair<int, int> GetCountCardsRange(LevelResultType levelResultType) const;

    void Load(const Engine::JsonReader& json);
    Engine::Json ToJson() const;

    int attempts = 3;
    int bigOrLessCoins = 10;
    int redOrBlackCoins = 15;
    int suitCoins = 30;
    int levelRepeatAllowed = 3;
    int levelExitAllowed = 4;
    int winLevelMinCountCards = 6;
    int winLevelMaxCountCards = 9;
    int loseLevelMinCountCards = 7;
    int loseLevelMaxCountCards = 10;
    int randomLevelMinCountCards = 5;
    int randomLevelMaxCountCards = 8;
};

}
