/*
 * Converts a generated level between its playable form (LevelData) and its stored form
 * (LevelSaveData), and draws new random ones. JSON in both directions goes through the Fields
 * table, so a field missing there is neither written nor read.
 */
#include "levels/LevelSaveData.h"

#include "core/settings/AssetFields.h"
#include "levels/LevelSettings.h"
#include "levels/records/LevelData.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level {

LevelSaveData LevelSaveData::GetLevelSaveDataByLevelData(const DB::LevelData& data)
{
    // LevelType is left behind here; GetLevelDataBySaveLevelData sets it back to All.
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
    return Core::AssetFields::ToJson(*this);
}

LevelSaveData LevelSaveData::FromJson(const Engine::JsonReader& json)
{
    LevelSaveData save;
    Core::AssetFields::Read(json, save);
    return save;
}

}

// The two ways of making a level for generated play live beside the stored form they read.
namespace MyGame::Level::DB {

LevelData LevelData::GetLevelDataForRandomGeneratedLevel()
{
    return GetLevelDataForRandomGeneratedLevel(LevelSettings::Instance(), Core::GameRandom());
}

// Only the card count is drawn here. The layout stays empty and the active card is Card::Empty(),
// both still to be settled. Passing the settings and random source in makes the draw depend on
// nothing global.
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
