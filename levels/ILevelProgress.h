#pragma once
#include <functional>

namespace MyGame::Level {

// The player's two level counters as the level model reads them. The player model keeps
// them (and advances them on OnLevelCompleted); its layer sits above this one, so it hands
// them over with SetLevelProgressSource.
class ILevelProgress {
public:
    virtual ~ILevelProgress() = default;
    // Levels won so far, catalogue and generated alike; the zero-based level played next.
    virtual int Level() const = 0;
    // Catalogue levels won so far: the index of the next catalogue level.
    virtual int LevelDB() const = 0;
};

// Where the level model finds the counters: a function returning the live player, or
// nullptr when there is none (the counters then read as 0).
using LevelProgressSource = std::function<const ILevelProgress*()>;
// Sets the current world's source.
void SetLevelProgressSource(LevelProgressSource source);
// The live counters, or nullptr.
const ILevelProgress* CurrentLevelProgress();

}
