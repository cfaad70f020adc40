#pragma once
#include "core/saves/SaveRecord.h"
#include "levels/LevelSaveData.h"

#include <tuple>
#include <vector>

namespace MyGame::Level {

// The level model's record, stored under "level".
struct LevelState {
    // The queue of generated levels; the first entry is the current one.
    std::vector<LevelSaveData> RandomGenerateLevels;
    // Losses of the current level since the last win.
    int CountLoseLevel = 0;

    static constexpr bool NullsKeepDefaults = true;
    static LevelState Default() { return {}; }
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("RandomGenerateLevels", &LevelState::RandomGenerateLevels),
            Core::Field("CountLoseLevel", &LevelState::CountLoseLevel) };
    }
};

}

namespace MyGame::Core {

// A queue entry keeps the stored form the level records define (LevelSaveData::ToJson and
// FromJson), so a damaged part of one entry (a null layout, a null card) reads as its
// default with a warning instead of costing the whole record; so does a number outside its
// range, which the level model then mends.
template <> struct SaveCodec<Level::LevelSaveData> {
    static void Write(const Level::LevelSaveData& value, std::string& out, const RecordPath& path);
    static void Read(
        const Engine::Json& json, Level::LevelSaveData& value, RecordFindings& findings, const RecordPath& path);
};

}
