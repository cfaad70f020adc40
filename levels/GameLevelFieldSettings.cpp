/*
 * Reads and writes the field settings through the field lists of their types and looks up the
 * authored layouts by card count. The nested types build a new value when read, whereas Load fills
 * the object it is called on.
 */
#include "levels/GameLevelFieldSettings.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::GameLevel::Field {

Engine::Json GameLevelFieldSettings::VariantField::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

GameLevelFieldSettings::VariantField GameLevelFieldSettings::VariantField::FromJson(const Engine::JsonReader& json)
{
    VariantField variant;
    Core::AssetFields::Read(json, variant);
    return variant;
}

Engine::Json GameLevelFieldSettings::VariantsFieldByCountCards::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

GameLevelFieldSettings::VariantsFieldByCountCards GameLevelFieldSettings::VariantsFieldByCountCards::FromJson(
    const Engine::JsonReader& json)
{
    VariantsFieldByCountCards entry;
    Core::AssetFields::Read(json, entry);
    return entry;
}

std::vector<int> GameLevelFieldSettings::GetAvailableCountCards() const
{
    std::vector<int> counts;
    // One number for each entry, so a repeated count appears repeatedly and an entry without
    // layouts is listed too.
    for (const auto& entry : variantsFieldByCountCards)
        counts.push_back(entry.CountCards);
    return counts;
}

const std::vector<GameLevelFieldSettings::VariantField>& GameLevelFieldSettings::GetVariantsField(int countCards) const
{
    for (const auto& entry : variantsFieldByCountCards) {
        if (entry.CountCards == countCards)
            return entry.VariantsField;
    }
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    // The found list belongs to the settings and lives no longer than they keep it.
    static const std::vector<VariantField> none;
    return none;
}

void GameLevelFieldSettings::Load(const Engine::JsonReader& json)
{
    Core::AssetFields::Read(json, *this);
}

Engine::Json GameLevelFieldSettings::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

}
