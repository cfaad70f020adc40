#pragma once
#include "cards/values/Card.h"
#include "levels/records/LevelType.h"
#include "levels/records/Point.h"
#include "levels/records/StackPoints.h"

#include <vector>

namespace MyGame::Level {

namespace DB {
struct LevelData;
}

// The stored form of a generated level, one entry of the level state's queue. Generated
// levels are always of type All and take their moves from the move settings, so neither
// is stored.
struct LevelSaveData {
    GameLevel::Field::Point ActiveCardPoint;
    std::vector<GameLevel::Field::StackPoints> PlacesCardsPoint;
    Card::Card ActiveCard;
    int CountCards = 0;
    LevelResultType ResultType = LevelResultType::Random;

    // A null entry of a stored queue is dropped rather than costing the whole record.
    static constexpr bool NullsKeepDefaults = true;

    // An entry whose layout and active card are drawn when it is first played.
    static LevelSaveData GetLevelSaveDataForRandomGeneratedLevel() { return LevelSaveData {}; }
    static LevelSaveData GetLevelSaveDataByLevelData(const DB::LevelData& data);

    friend bool operator==(const LevelSaveData&, const LevelSaveData&) = default;

    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("ActiveCardPoint", &LevelSaveData::ActiveCardPoint),
            Core::Field("PlacesCardsPoint", &LevelSaveData::PlacesCardsPoint),
            Core::Field("ActiveCard", &LevelSaveData::ActiveCard),
            Core::Field("CountCards", &LevelSaveData::CountCards, Core::Bound { 0, MaxCountCards }),
            Core::Field("ResultType", &LevelSaveData::ResultType, Core::Bound { 0, LevelResultTypeCount - 1 }) };
    }
    // Every field under its own name; ResultType as its number.
    Engine::Json ToJson() const;
    // A value outside its field's range keeps the field's default, with a problem naming
    // file, field, value and range.
    static LevelSaveData FromJson(const Engine::JsonReader& json);
};

}
