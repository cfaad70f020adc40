#include "levels/ILevelProgress.h"

namespace MyGame::Level {

namespace {
LevelProgressSource& Source()
{
    static LevelProgressSource source;
    return source;
}
}

void SetLevelProgressSource(LevelProgressSource source)
{
    Source() = std::move(source);
}

const ILevelProgress* CurrentLevelProgress()
{
    return Source() ? Source()() : nullptr;
}

}
