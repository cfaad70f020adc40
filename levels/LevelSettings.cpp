#include "levels/LevelSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

namespace MyGame::Level {

namespace {

// Every field under its own name, for Load, ToJson and the validator's messages alike.
template <class Settings, class Visit> void ForEachField(Settings& settings, Visit&& visit)
{
    visit("attempts", settings.attempts);
    visit("bigOrLessCoins", settings.bigOrLessCoins);
    visit("redOrBlackCoins", settings.redOrBlackCoins);
    visit("suitCoins", settings.suitCoins);
    visit("levelRepeatAllowed", settings.levelRepeatAllowed);
    visit("levelExitAllowed", settings.levelExitAllowed);
    visit("winLevelMinCountCards", settings.winLevelMinCountCards);
    visit("winLevelMaxCountCards", settings.winLevelMaxCountCards);
    visit("loseLevelMinCountCards", settings.loseLevelMinCountCards);
    visit("loseLevelMaxCountCards", settings.loseLevelMaxCountCards);
    visit("randomLevelMinCountCards", settings.randomLevelMinCountCards);
    visit("randomLevelMaxCountCards", settings.randomLevelMaxCountCards);
}

}

bool LevelSettings::IsLevelRepeatAllowed(int level, int countLoseLevel) const
{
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
    return { randomLevelMinCountCards, randomLevelMaxCountCards };
}

int LevelSettings::GetCountCards(LevelResultType levelResultType, Core::RandomSource& random) const
{
    auto [min, max] = GetCountCardsRange(levelResultType);
    return random.GetRandomValueInRange(min, max);
}

void LevelSettings::Load(const Engine::JsonReader& json)
{
    std::vector<std::string_view> known;
    ForEachField(*this, [&](const char* key, int& field) {
        known.push_back(key);
        json.Read(key, field);
    });
    for (auto it = json.Object().begin(); it != json.Object().end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            json.Warn(it.key(), "unknown key, skipped");
    }
}

Engine::Json LevelSettings::ToJson() const
{
    Engine::Json json = Engine::Json::object();
    ForEachField(*this, [&](const char* key, const int& field) { json[key] = field; });
    return json;
}

}
