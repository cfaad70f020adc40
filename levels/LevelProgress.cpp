/*
 * Holds a callable that yields the player's progress, one per set of world services, and asks it
 * afresh on each read.
 */
#include "levels/ILevelProgress.h"

#include "engine/WorldServices.h"

namespace MyGame::Level {

namespace {
// The current world's source.
struct SourceSlot {
    LevelProgressSource source;
};
LevelProgressSource& Source()
{
    return Engine::CurrentServices().Get<SourceSlot>().source;
}
}

void SetLevelProgressSource(LevelProgressSource source)
{
    Source() = std::move(source);
}

// Null when no source is set; callers must check.
const ILevelProgress* CurrentLevelProgress()
{
    return Source() ? Source()() : nullptr;
}

}
