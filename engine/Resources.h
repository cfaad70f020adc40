#pragma once
#include "engine/Json.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// Where the editor-authored content lives. The game uses the folder it was built
// with; tests and tools point it at fixtures with SetRoot.
class Resources {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Root()/relative.
    static std::string PathOf(const std::string& relative);

    // Loads assets/settings/<name>.json. A missing file or bad JSON gives one warning and nothing.
    static std::optional<Json> LoadSettings(const std::string& name);
    // Loads any JSON file below the root.
    static std::optional<Json> LoadJson(const std::string& relative);
    // The same, reporting a missing or malformed file under its name below the root.
    static std::optional<Json> LoadJson(const std::string& relative, ContentProblems& problems);
    // Loads the file and hands a reader of it to `read`; false, with the problem reported,
    // when the file is missing or not JSON (then `read` does not run). Headers that read
    // assets use this, so they need no more of the JSON library than its declarations.
    static bool ReadJson(
        const std::string& relative, ContentProblems& problems, const std::function<void(const JsonReader&)>& read);
    static std::string SettingsFile(const std::string& name) { return "settings/" + name + ".json"; }

    // Bumped by SetRoot so caches of loaded assets know to reload.
    static int Generation();
};

}
