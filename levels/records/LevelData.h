#pragma once
#include "cards/values/Card.h"
#include "levels/records/LevelType.h"
#include "levels/records/Move.h"
#include "levels/records/Point.h"
#include "levels/records/StackPoints.h"

#include <vector>

namespace MyGame::Core {
class RandomSource;
}

namespace MyGame::Level {
class LevelSettings;
struct LevelSaveData;
}

namespace MyGame::Level::DB {

// The description of one level: authored in the catalogue blocks, made at run time for
// generated levels. The card table writes the layout and active card it settles into it.
struct LevelData {
    // The prediction groups the control panel offers.
    MyGame::Level::LevelType LevelType = MyGame::Level::LevelType::All;
    // The outcome class; picks the move sequence.
    LevelResultType ResultType = LevelResultType::Random;
    // Cards on the table, which is also the number of predictions.
    int CountCards = 0;
    GameLevel::Field::Point ActiveCardPoint;
    // One entry per stack; empty means the table generates a layout.
    std::vector<GameLevel::Field::StackPoints> PlacesCardsPoint;
    // The first face-up card, a pattern, or Empty for a drawn one.
    Card::Card ActiveCard;
    // The script of a Premade level; other classes take theirs from the move settings.
    std::vector<GameLevel::Moves::Move> Moves;

    // A fresh generated level: type All, outcome Random, no layout, no moves, an Empty
    // active card and a card count from the random range of LevelSettings.
    static LevelData GetLevelDataForRandomGeneratedLevel();
    static LevelData GetLevelDataForRandomGeneratedLevel(const LevelSettings& settings, Core::RandomSource& random);
    // A generated level of type All, without moves, from its stored form.
    static LevelData GetLevelDataBySaveLevelData(const LevelSaveData& data);

    LevelData Clone() const { return *this; }
    friend bool operator==(const LevelData&, const LevelData&) = default;

    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("LevelType", &LevelData::LevelType, Core::Bound { 0, LevelTypeCount - 1 }),
            Core::Field("ResultType", &LevelData::ResultType, Core::Bound { 0, LevelResultTypeCount - 1 }),
            Core::Field("CountCards", &LevelData::CountCards, Core::Bound { 0, MaxCountCards }),
            Core::Field("ActiveCardPoint", &LevelData::ActiveCardPoint),
            Core::Field("PlacesCardsPoint", &LevelData::PlacesCardsPoint),
            Core::Field("ActiveCard", &LevelData::ActiveCard), Core::Field("Moves", &LevelData::Moves) };
    }
    // Every field under its own name; enumerations as numbers.
    Engine::Json ToJson() const;
    // A value outside its field's range keeps the field's default, with a problem naming
    // file, field, value and range.
    static LevelData FromJson(const Engine::JsonReader& json);
};

}
