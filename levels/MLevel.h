#pragma once
#include "core/saves/SaveComponent.h"
#include "levels/BlocksLevelsContainer.h"
#include "levels/ILevel.h"
#include "levels/ILevelDebug.h"
#include "levels/LevelState.h"
#include "levels/records/LevelData.h"

#include <memory>
#include <optional>
#include <string_view>

namespace MyGame::Level {

namespace DB {
class LevelsDB;
}

// The level model: which level is played next, the losses of the current level and the
// queue of generated levels once the catalogue is finished. The player's counters come
// through CurrentLevelProgress(); the player model advances them on OnLevelCompleted, so
// IsGenerateLevel can change while a win is raised.
//
// Generated levels run a fixed cycle of outcome classes, by the first queue entry when
// its attempt ends:
//
//   first entry          won                      lost
//   Random               [new Lose]               [same level as WinAfterLoseRandom, new Win]
//   Lose                 entry removed            [same level as Win, new Win]
//   Win                  entry removed            [same level as Win, new Win]
//   WinAfterLoseRandom   entry removed            [same level as WinAfterLoseRandom, new Win]
//
// An empty queue makes a fresh Random level, queued by SaveLevelData once it is built.
class MLevel final : public Core::SaveComponent<LevelState>, public ILevel, public ILevelDebug {
public:
    // Plays the catalogue of the resource "BlocksLevelsContainer".
    MLevel();
    // Plays the given catalogue (tools and tests).
    explicit MLevel(DB::BlocksLevelsContainer catalogue);
    ~MLevel() override;

    std::string_view ComponentName() const override { return "level"; }

    // Subscribes to saves and loads the record; stored entries the game cannot play are
    // mended (see Mend).
    void Init();
    // Opens the catalogue at the player's LevelDB; inside the catalogue, forgets generated
    // levels left from before (progress moved back).
    void Start();

    bool IsGenerateLevel() const override;
    int CountLoseLevel() const override { return State().CountLoseLevel; }
    DB::LevelData& GetGameLevel() override;
    void SaveLevelData(const DB::LevelData& levelData) override;
    void LevelStarted() override;
    void WinLevel() override;
    void LoseLevel() override;
    void PlayLevel() override;
    void RepeatLevel() override;
    void BackLevel() override;
    void GoToLobby() override;

    void ResetRandomGenerateLevels() override { State().RandomGenerateLevels.clear(); }

    // The queue of generated levels, first entry current (tools and tests).
    const std::vector<LevelSaveData>& RandomGenerateLevels() const { return State().RandomGenerateLevels; }
    // The catalogue, opened on first need.
    DB::LevelsDB& Catalogue() { return OpenCatalogue(); }

protected:
    LevelState CreateDefaultState() const override { return LevelState::Default(); }

private:
    static int PlayerLevel();
    static int PlayerLevelDB();
    // A new queue entry of the class, its layout and active card drawn when first played.
    static LevelSaveData NewEntry(LevelResultType type);
    // Brings every stored entry and the loss count into the ranges the game plays.
    void Mend();
    static void LoadScene(const char* name);
    DB::LevelsDB& OpenCatalogue() const;

    std::optional<DB::BlocksLevelsContainer> _givenCatalogue;
    // Opened by Start, or by the first question before it; a cache, hence mutable.
    mutable std::unique_ptr<DB::LevelsDB> _levelsDB;
    // The generated level handed out last; the table settles its layout into it.
    DB::LevelData _generatedLevel;
};

}
