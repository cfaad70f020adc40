#pragma once
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <stdlib.h>
#include <unistd.h>

namespace TestHelpers {

// A throw-away asset folder that serves as the resource root while the object lives.
class TempAssets {
public:
    TempAssets()
        : _previousRoot(Engine::Resources::Root())
    {
        // A fresh folder every time, so files left by a killed run never reach a new test.
        std::string pattern = (std::filesystem::temp_directory_path() / "turnup-assets-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            _root = pattern;
        else
            _root = std::filesystem::temp_directory_path() / "turnup-assets-fallback";
        std::filesystem::create_directories(_root);
        Engine::Resources::SetRoot(_root.string());
    }
    ~TempAssets()
    {
        Engine::Resources::SetRoot(_previousRoot);
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& relative, const std::string& text) const
    {
        auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(_root / relative); }

private:
    std::string _previousRoot;
    std::filesystem::path _root;
};

}
