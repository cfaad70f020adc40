#pragma once
#include <string>
#include <vector>

namespace MyGame::Level {

// The content rules the level code relies on, checked over the asset folder that
// Engine::Resources points at: the level settings, the field layouts, the move scripts,
// the mechanic settings and the catalogue with its blocks. Every file is read afresh (no
// cached asset is used), and whatever its reading warns about counts as a fault too.
class LevelContentCheck {
public:
    struct Problem {
        std::string file; // below the asset folder: "settings/LevelSettings.json"
        std::string path; // inside the file: "/attempts", or "/" for the whole file
        std::string reason;
    };

    static std::vector<Problem> FindProblems();

    // A reader's warning "<file>: <path>: <reason>" as a problem; a line without a path
    // belongs to `file` as a whole. A file below `root` is named relative to it.
    static Problem ProblemOfWarning(const std::string& line, const std::string& file, const std::string& root = "");
};

}
