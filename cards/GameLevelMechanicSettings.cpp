#include "cards/GameLevelMechanicSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace MyGame::Level::GameLevel::Mechanics {

bool GameLevelMechanicSettings::IsCardAllowSameCard(const Card::Card& currentCard) const
{
    return std::any_of(_cardsAllowSameCard.begin(), _cardsAllowSameCard.end(),
        [&](const Card::Card& pattern) { return pattern.IsSamePartially(currentCard); });
}

void GameLevelMechanicSettings::Load(const Engine::JsonReader& json)
{
    json.CheckKnown({ "allowSameCard", "cardsAllowSameCard" });
    json.Read("allowSameCard", _allowSameCard);
    _cardsAllowSameCard = Card::Card::ReadList(json, "cardsAllowSameCard");
}

Engine::Json GameLevelMechanicSettings::ToJson() const
{
    return Engine::Json { { "allowSameCard", _allowSameCard },
        { "cardsAllowSameCard", Card::Card::ListToJson(_cardsAllowSameCard) } };
}

}
