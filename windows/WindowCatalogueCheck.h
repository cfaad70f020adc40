#pragma once
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Zembra::Main::Windows {

// The content rules of the window catalogues, over the asset folder Engine::Resources
// points at: every scene has its catalogue, each entry names a registered window
// template by a key used once, and every window the code opens (WindowRequests) is in
// the catalogue of each scene that opens it; and the texts the window templates fill are
// in every locale of the string table.
class WindowCatalogueCheck {
public:
    struct Problem {
        std::string file; // below the asset folder: "windows/ContainerWindowsLobby.json"
        std::string path; // inside it: "/windows/2/windowObject", or "/" for the whole file
        std::string reason;
    };

    // The game's scenes, with the template texts read from window templates built in
    // `world` (a headless one the caller runs; the windows are destroyed again).
    static std::vector<Problem> FindProblems(Engine::World& world);
    static std::vector<Problem> FindProblems(const std::vector<std::string>& scenes);
    // The text keys the game's window templates fill, read from templates built in `world`.
    static std::vector<std::string> TemplateTextKeys(Engine::World& world);
};

}
