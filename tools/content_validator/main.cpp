// Reads every content file under an asset folder and checks the rules the game relies
// on. Prints "file: /path: reason" for each fault and a summary; exits 1 on any fault.
#include "CheckModule.h"

#include "engine/Resources.h"
#include "engine/backend/null/Headless.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr const char* Help = R"(content_validator: checks the game's content files.

Usage: content_validator ASSETS_DIR

Reads the settings, level catalogue, layouts, move scripts, strings and sounds under
ASSETS_DIR and prints one line "file: /path: reason" per fault, then a summary.
Exits 0 when the content is sound, 1 on any fault, 2 on wrong arguments.
)";

}

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << Help;
        return 0;
    }
    if (argc != 2) {
        std::cerr << "content_validator: expected the asset folder as the one argument (see --help)\n";
        return 2;
    }
    std::filesystem::path root = argv[1];
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "content_validator: " << root.string() << " is no folder\n";
        return 2;
    }
    Engine::Resources::SetRoot(root.string());

    int faults = 0;
    int modules = 0;
    for (const auto& module : ContentValidator::CheckModules()) {
        ++modules;
        // Each check runs in a world of its own, so nothing one reads stays for the next.
        Engine::Headless check;
        Engine::ContentProblems found;
        module.run(found);
        for (const auto& problem : found.All())
            std::cout << (root / problem.file).string() << ": " << problem.Where() << ": " << problem.reason << "\n";
        faults += static_cast<int>(found.Size());
    }
    std::cout << (faults == 0 ? "Content is sound" : "Content has faults") << ": " << faults << " fault"
              << (faults == 1 ? "" : "s") << " in " << modules << " checks (" << root.string() << ")\n";
    return faults == 0 ? 0 : 1;
}
