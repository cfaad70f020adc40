#pragma once
#include "engine/Resources.h"
#include "tests/engine/helpers/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace TestHelpers {

// Points the resources at a temporary asset folder for one test, so settings files can
// be written, broken or left out; the old root comes back at the end.
class SettingsFolder {
public:
    SettingsFolder()
        : _oldRoot(Engine::Resources::Root())
    {
        std::filesystem::create_directories(_folder / "settings");
        Engine::Resources::SetRoot(_folder.Path().string());
    }
    ~SettingsFolder() { Engine::Resources::SetRoot(_oldRoot); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    // Writes assets/settings/<name>.json and makes cached assets read it again.
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(_folder / ("settings/" + name + ".json")) << text;
        Engine::Resources::SetRoot(_folder.Path().string());
    }

private:
    std::string _oldRoot;
    TempFolder _folder;
};

}
