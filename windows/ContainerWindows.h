#pragma once
#include "core/saves/Fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ContentProblems;
class JsonReader;
}

namespace Zembra::Main::Windows {

// The windows a scene can open: its catalogue "ContainerWindows" + the scene's name, in
// assets/windows/ContainerWindows<Scene>.json:
//
//     { "windows": [ { "key": "GDPRWindow", "windowObject": "GDPRWindow" } ] }
//
// `key` is the name callers open the window by; `windowObject` names the object template
// (registered in code) the window is copied from.
class ContainerWindows {
public:
    struct WindowObject {
        std::string key;
        std::string windowObject;

        static constexpr auto Fields()
        {
            return std::tuple { MyGame::Core::Field("key", &WindowObject::key),
                MyGame::Core::Field("windowObject", &WindowObject::windowObject) };
        }
    };
    // The entries are read one by one, to skip those without names.
    static constexpr auto Fields() { return std::tuple { MyGame::Core::Known("windows") }; }

    // "ContainerWindows" + the scene's name.
    static std::string ResourceName(std::string_view sceneName);
    // The file below the asset root that holds the scene's catalogue.
    static std::string FileOf(std::string_view sceneName);
    // Reads the scene's catalogue; a missing or malformed file gives an empty catalogue,
    // with the problem naming file and field.
    static ContainerWindows Load(std::string_view sceneName, Engine::ContentProblems& problems);

    void Load(const Engine::JsonReader& json);

    // The template of the first entry whose key is exactly `windowName`, or nullptr.
    const std::string* GetWindow(std::string_view windowName) const;
    const std::vector<WindowObject>& Windows() const { return windows; }
    // The scene the catalogue was read for.
    const std::string& SceneName() const { return _sceneName; }

    std::vector<WindowObject> windows;

private:
    std::string _sceneName;
};

}
