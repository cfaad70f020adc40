/*
 * Builds a scene's window catalogue from JSON and finds object templates in it by key. The static
 * Load derives the file from the scene's name and hands the parsed JSON to the member Load, which
 * appends the usable entries in file order for GetWindow to scan from the front.
 */
#include "windows/ContainerWindows.h"

#include "core/settings/AssetFields.h"
#include "engine/Json.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

namespace Zembra::Main::Windows {

std::string ContainerWindows::ResourceName(std::string_view sceneName)
{
    return "ContainerWindows" + std::string(sceneName);
}

std::string ContainerWindows::FileOf(std::string_view sceneName)
{
    return "windows/" + ResourceName(sceneName) + ".json";
}

ContainerWindows ContainerWindows::Load(std::string_view sceneName, Engine::ContentProblems& problems)
{
    ContainerWindows catalogue;
    // Set before the file is read, so an empty catalogue still knows its scene.
    catalogue._sceneName = std::string(sceneName);
    std::string file = FileOf(sceneName);
    if (auto json = Engine::Resources::LoadJson(file, problems))
        catalogue.Load(Engine::JsonReader(*json, file, problems));
    return catalogue;
}

void ContainerWindows::Load(const Engine::JsonReader& json)
{
    MyGame::Core::AssetFields::Read(json, *this);
    for (const Engine::JsonReader& entry : json.Array("windows")) {
        WindowObject window;
        MyGame::Core::AssetFields::Read(entry, window);
        // When both names are empty, only the key is reported.
        if (window.key.empty() || window.windowObject.empty()) {
            entry.Warn(window.key.empty() ? "key" : "windowObject", "expected a non-empty name; entry skipped");
            continue;
        }
        windows.push_back(std::move(window));
    }
}

// The pointer leads into the windows vector, so it must not be kept across a change to the
// catalogue.
const std::string* ContainerWindows::GetWindow(std::string_view windowName) const
{
    for (const WindowObject& window : windows)
        if (window.key == windowName)
            return &window.windowObject;
    return nullptr;
}

}
