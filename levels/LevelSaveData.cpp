#include "levels/LevelSaveData.h"

#include "levels/LevelSettings.h"
#include "levels/records/LevelData.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level {

LevelSaveData LevelSaveData::GetLevelSaveDataByLevelData(const DB::LevelData& data)
{
    LevelSaveData save;
    save.ActiveCardPoint = data.ActiveCardPoint;
    save.PlacesCardsPoint = data.PlacesCardsPoint;
    save.ActiveCard = data.ActiveCard;
    save.CountCards = data.CountCards;
    save.ResultType = data.ResultType;
    return save;
}

Engine::Json LevelSaveData::ToJson() const
{
    return Engine::Json {
        { "ActiveCardPoint", ActiveCardPoint.ToJson() },
        { "PlacesCardsPoint", GameLevel::Field::StackPoints::ListToJson(PlacesCardsPoint) },
        { "ActiveCard", ActiveCard.ToJson() },
        { "CountCards", CountCards },
        { "ResultType", static_cast<int>(ResultType) },
    };
}

LevelSaveData LevelSaveData::FromJson(const Engine::JsonReader& json)
{
    json.CheckKnown({ "ActiveCardPoint", "PlacesCardsPoint", "ActiveCard", "CountCards", "ResultType" });
    LevelSaveData save;
    save.ActiveCardPoint = GameLevel::Field::Point::FromJson(json.Child("ActiveCardPoint"));
    save.PlacesCardsPoint = GameLevel::Field::StackPoints::ReadList(json, "PlacesCardsPoint");
    save.ActiveCard = Card::Card::ReadField(json, "ActiveCard");
    json.Read("CountCards", save.CountCards);
    if (save.CountCards < 0) {
        json.Warn("CountCards", Engine::Str("a count cannot be negative, got ", save.CountCards, "; read as 0"));
        save.CountCards = 0;
    }
    json.ReadEnum("ResultType", save.ResultType, LevelResultTypeCount);
    return save;
}

}

// The two ways of making a level for generated play live beside the stored form they read.
namespace MyGame::Level::DB {

LevelData LevelData::GetLevelDataForRandomGeneratedLevel()
{
    return GetLevelDataForRandomGeneratedLevel(LevelSettings::Instance(), Core::GameRandom());
}

LevelData LevelData::GetLevelDataForRandomGeneratedLevel(const LevelSettings& settings, Core::RandomSource& random)
{
    LevelData level;
    level.LevelType = MyGame::Level::LevelType::All;
    level.ResultType = LevelResultType::Random;
    level.ActiveCard = Card::Card::Empty();
    level.CountCards = settings.GetCountCards(LevelResultType::Random, random);
    return level;
}

LevelData LevelData::GetLevelDataBySaveLevelData(const LevelSaveData& data)
{
    LevelData level;
    level.LevelType = MyGame::Level::LevelType::All;
    level.ResultType = data.ResultType;
    level.CountCards = data.CountCards;
    level.ActiveCardPoint = data.ActiveCardPoint;
    level.PlacesCardsPoint = data.PlacesCardsPoint;
    level.ActiveCard = data.ActiveCard;
    return level;
}

}
