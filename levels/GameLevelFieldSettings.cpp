#include "levels/GameLevelFieldSettings.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::GameLevel::Field {

Engine::Json GameLevelFieldSettings::VariantField::ToJson() const
{
    return Engine::Json { { "RotateFieldType", static_cast<int>(RotateFieldType) },
        { "ActiveCardPoint", ActiveCardPoint.ToJson() }, { "StacksPoints", StackPoints::ListToJson(StacksPoints) } };
}

GameLevelFieldSettings::VariantField GameLevelFieldSettings::VariantField::FromJson(const Engine::JsonReader& json)
{
    json.CheckKnown({ "RotateFieldType", "ActiveCardPoint", "StacksPoints" });
    VariantField variant;
    json.ReadEnum("RotateFieldType", variant.RotateFieldType, RotateFieldTypeCount);
    variant.ActiveCardPoint = Point::FromJson(json.Child("ActiveCardPoint"));
    variant.StacksPoints = StackPoints::ReadList(json, "StacksPoints");
    return variant;
}

Engine::Json GameLevelFieldSettings::VariantsFieldByCountCards::ToJson() const
{
    auto list = Engine::Json::array();
    for (const auto& variant : VariantsField)
        list.push_back(variant.ToJson());
    return Engine::Json { { "CountCards", CountCards }, { "VariantsField", list } };
}

GameLevelFieldSettings::VariantsFieldByCountCards GameLevelFieldSettings::VariantsFieldByCountCards::FromJson(
    const Engine::JsonReader& json)
{
    json.CheckKnown({ "CountCards", "VariantsField" });
    VariantsFieldByCountCards entry;
    json.Read("CountCards", entry.CountCards);
    for (const auto& variant : json.Array("VariantsField"))
        entry.VariantsField.push_back(VariantField::FromJson(variant));
    return entry;
}

std::vector<int> GameLevelFieldSettings::GetAvailableCountCards() const
{
    std::vector<int> counts;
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
    static const std::vector<VariantField> none;
    return none;
}

void GameLevelFieldSettings::Load(const Engine::JsonReader& json)
{
    json.CheckKnown({ "rows", "columns", "areaCardsStartX", "areaCardsStartY", "areaCardsEndX", "areaCardsEndY",
        "variantsFieldByCountCards" });
    json.Read("rows", rows);
    json.Read("columns", columns);
    json.Read("areaCardsStartX", areaCardsStartX);
    json.Read("areaCardsStartY", areaCardsStartY);
    json.Read("areaCardsEndX", areaCardsEndX);
    json.Read("areaCardsEndY", areaCardsEndY);
    variantsFieldByCountCards.clear();
    for (const auto& entry : json.Array("variantsFieldByCountCards"))
        variantsFieldByCountCards.push_back(VariantsFieldByCountCards::FromJson(entry));
}

Engine::Json GameLevelFieldSettings::ToJson() const
{
    auto list = Engine::Json::array();
    for (const auto& entry : variantsFieldByCountCards)
        list.push_back(entry.ToJson());
    return Engine::Json { { "rows", rows }, { "columns", columns }, { "areaCardsStartX", areaCardsStartX },
        { "areaCardsStartY", areaCardsStartY }, { "areaCardsEndX", areaCardsEndX }, { "areaCardsEndY", areaCardsEndY },
        { "variantsFieldByCountCards", list } };
}

}
