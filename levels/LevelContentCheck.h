#pragma once
#include "engine/ContentProblem.h"

namespace MyGame::Level {

// The content rules the level code relies on, checked over the asset folder that
// Engine::Resources points at: the level settings, the field layouts, the move scripts,
// the mechanic settings and the catalogue with its blocks. Every file is read afresh (no
// cached asset is used), and whatever its reading finds counts as a fault too. Problems
// name the file below the asset folder ("settings/LevelSettings.json") and the place
// inside it ("/attempts", "/" for the whole file).
class LevelContentCheck {
public:
    static void FindProblems(Engine::ContentProblems& problems);
};

}
