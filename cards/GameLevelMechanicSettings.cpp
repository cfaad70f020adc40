/*
 * Answers whether an active card is exempt from the same-dignity rule, and reads and writes that
 * rule's settings through the shared field helpers.
 */
#include "cards/GameLevelMechanicSettings.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace MyGame::Level::GameLevel::Mechanics {

bool GameLevelMechanicSettings::IsCardAllowSameCard(const Card::Card& currentCard) const
{
    // One matching pattern is enough; an empty list exempts no card.
    return std::any_of(_cardsAllowSameCard.begin(), _cardsAllowSameCard.end(),
        [&](const Card::Card& pattern) { return pattern.IsSamePartially(currentCard); });
}

void GameLevelMechanicSettings::Load(const Engine::JsonReader& json)
{
    Core::AssetFields::Read(json, *this);
}

Engine::Json GameLevelMechanicSettings::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

}
