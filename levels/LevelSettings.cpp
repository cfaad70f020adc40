/*
 * Answers the questions levels ask of the shared settings: when a repeat is offered, what a right
 * choice type pays and how many cards a level gets. Loading and writing share the Fields table.
 */
#include "levels/LevelSettings.h"

#include "core/settings/AssetFields.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace MyGame::Level {

bool LevelSettings::IsLevelRepeatAllowed(int level, int countLoseLevel) const
{
    // With the default threshold 3, level 2 gets no repeat, level 3 gets one after a loss, and
    // level 4 gets one even with no losses.
    if (level > levelRepeatAllowed)
        return true;
    return level == levelRepeatAllowed && countLoseLevel != 0;
}

int LevelSettings::GetCountCoinsByChoiceType(GameLevel::ChoiceType type) const
{
    if (GameLevel::IsRedOrBlack(type))
        return redOrBlackCoins;
    if (GameLevel::IsSuit(type))
        return suitCoins;
    // Whatever is neither a colour nor a suit choice is paid at this rate.
    return bigOrLessCoins;
}

std::pair<int, int> LevelSettings::GetCountCardsRange(LevelResultType levelResultType) const
{
    switch (levelResultType) {
    case LevelResultType::Win:
        return { winLevelMinCountCards, winLevelMaxCountCards };
    case LevelResultType::Lose:
        return { loseLevelMinCountCards, loseLevelMaxCountCards };
    case LevelResultType::Random:
    case LevelResultType::Premade:
    case LevelResultType::WinAfterLoseRandom:
        break;
    }
    // Premade and WinAfterLoseRandom share the Random range, 5 to 8 by default.
    return { randomLevelMinCountCards, randomLevelMaxCountCards };
}

int LevelSettings::GetCountCards(LevelResultType levelResultType, Core::RandomSource& random) const
{
    auto [min, max] = GetCountCardsRange(levelResultType);
    return random.GetRandomValueInRange(min, max);
}

void LevelSettings::Load(const Engine::JsonReader& json)
{
    Core::AssetFields::Read(json, *this);
}

Engine::Json LevelSettings::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

}
