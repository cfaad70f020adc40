#pragma once
#include "cards/ChoiceType.h"
#include "core/random/GameRandom.h"
#include "core/settings/MySettingsAsset.h"
#include "levels/records/LevelType.h"
#include "levels/records/Limits.h"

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

    // Coins and level numbers stay far below what a 32-bit total of a long game could overflow.
    static constexpr double MaxCoins = 1000000;
    static constexpr double MaxLevelNumber = 1000000;
    static constexpr auto Fields()
    {
        using Core::Bound;
        using Core::Field;
        using S = LevelSettings;
        constexpr Bound cards { 1, MaxCountCards };
        return std::tuple { Field("attempts", &S::attempts, Bound { 1, 100 }),
            Field("bigOrLessCoins", &S::bigOrLessCoins, Bound { 0, MaxCoins }),
            Field("redOrBlackCoins", &S::redOrBlackCoins, Bound { 0, MaxCoins }),
            Field("suitCoins", &S::suitCoins, Bound { 0, MaxCoins }),
            Field("levelRepeatAllowed", &S::levelRepeatAllowed, Bound { 1, MaxLevelNumber }),
            Field("levelExitAllowed", &S::levelExitAllowed, Bound { 1, MaxLevelNumber }),
            Field("winLevelMinCountCards", &S::winLevelMinCountCards, cards),
            Field("winLevelMaxCountCards", &S::winLevelMaxCountCards, cards),
            Field("loseLevelMinCountCards", &S::loseLevelMinCountCards, cards),
            Field("loseLevelMaxCountCards", &S::loseLevelMaxCountCards, cards),
            Field("randomLevelMinCountCards", &S::randomLevelMinCountCards, cards),
            Field("randomLevelMaxCountCards", &S::randomLevelMaxCountCards, cards) };
    }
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
