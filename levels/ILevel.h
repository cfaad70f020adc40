#pragma once
#include "engine/Event.h"

namespace MyGame::Level {

namespace DB {
struct LevelData;
}

// The level model as the rest of the game sees it: which level is played now, the losses
// of the current level, and the moves between the level scene and the lobby.
//
// One level runs: GetGameLevel → (the table settles layout and active card into it) →
// SaveLevelData → LevelStarted → WinLevel or LoseLevel → PlayLevel, RepeatLevel, BackLevel
// or GoToLobby.
class ILevel {
public:
    virtual ~ILevel() = default;

    // The level number shown to the player for a zero-based level index.
    static int ToRealIndexLevel(int indexLevel) { return indexLevel + 1; }

    // True once the catalogue is finished and levels are generated.
    virtual bool IsGenerateLevel() const = 0;
    // Losses of the current level since the last win.
    virtual int CountLoseLevel() const = 0;

    // The level to play now. The model keeps it (a catalogue level is the catalogue's own
    // entry), so the layout the table writes into it stays for a replay in the same run.
    virtual DB::LevelData& GetGameLevel() = 0;
    // Remembers a generated level as it was built; does nothing for a catalogue level.
    virtual void SaveLevelData(const DB::LevelData& levelData) = 0;
    // Raises OnLevelStarted with the player's level; the table calls it once the cards are dealt.
    virtual void LevelStarted() = 0;
    virtual void WinLevel() = 0;
    virtual void LoseLevel() = 0;

    // Load the level scene.
    virtual void PlayLevel() = 0;
    virtual void RepeatLevel() = 0;
    // Load the lobby.
    virtual void BackLevel() = 0;
    virtual void GoToLobby() = 0;

    // A level won: (the player's level before the win, whether it was a generated level).
    Engine::Event<int, bool> OnLevelCompleted;
    // A level's cards are dealt: (the player's level).
    Engine::Event<int> OnLevelStarted;
};

}
