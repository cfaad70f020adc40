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

    // Every field under its own name; enumerations as numbers.
    Engine::Json ToJson() const;
    // An enumeration value outside its range keeps the field's default and a negative
    // CountCards reads as 0, each with a warning naming file and field.
    static LevelData FromJson(const Engine::JsonReader& json);
};

}
