#include "levels/records/LevelData.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::DB {

Engine::Json LevelData::ToJson() const
{
    return Engine::Json {
        { "LevelType", static_cast<int>(LevelType) },
        { "ResultType", static_cast<int>(ResultType) },
        { "CountCards", CountCards },
        { "ActiveCardPoint", ActiveCardPoint.ToJson() },
        { "PlacesCardsPoint", GameLevel::Field::StackPoints::ListToJson(PlacesCardsPoint) },
        { "ActiveCard", ActiveCard.ToJson() },
        { "Moves", GameLevel::Moves::Move::ListToJson(Moves) },
    };
}

LevelData LevelData::FromJson(const Engine::JsonReader& json)
{
    json.CheckKnown(
        { "LevelType", "ResultType", "CountCards", "ActiveCardPoint", "PlacesCardsPoint", "ActiveCard", "Moves" });
    LevelData level;
    json.ReadEnum("LevelType", level.LevelType, LevelTypeCount);
    json.ReadEnum("ResultType", level.ResultType, LevelResultTypeCount);
    json.Read("CountCards", level.CountCards);
    if (level.CountCards < 0) {
        json.Warn("CountCards", Engine::Str("a count cannot be negative, got ", level.CountCards, "; read as 0"));
        level.CountCards = 0;
    }
    level.ActiveCardPoint = GameLevel::Field::Point::FromJson(json.Child("ActiveCardPoint"));
    level.PlacesCardsPoint = GameLevel::Field::StackPoints::ReadList(json, "PlacesCardsPoint");
    level.ActiveCard = Card::Card::ReadField(json, "ActiveCard");
    level.Moves = GameLevel::Moves::Move::ReadList(json, "Moves");
    return level;
}

}
