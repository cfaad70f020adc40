/*
 * Gives a test its own folder on disk for the length of a scope, so that tests do not meet each
 * other's files.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace TestHelpers {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "turnup-test-XXXXXX").string();
        // mkdtemp writes the chosen name into the buffer, so it needs a writable string; on
        // failure _path stays empty.
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing.
        if (!_path.empty())
            std::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the same folder twice.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}
