#pragma once
#include "engine/Resources.h"
#include "tests/engine/helpers/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace TestHelpers {

// A throw-away asset folder that serves as the resource root while the object lives.
// A fresh folder every time, so files left by a killed run never reach a new test.
class TempAssets {
public:
    TempAssets()
        : _previousRoot(Engine::Resources::Root())
    {
        Engine::Resources::SetRoot(_root.Path().string());
    }
    ~TempAssets() { Engine::Resources::SetRoot(_previousRoot); }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes a file and makes cached assets read the folder again.
    void Write(const std::string& relative, const std::string& text) const
    {
        auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        Engine::Resources::SetRoot(_root.Path().string());
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(_root / relative); }

private:
    std::string _previousRoot;
    TempFolder _root;
};

}
