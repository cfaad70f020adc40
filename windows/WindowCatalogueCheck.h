#pragma once
#include "engine/SceneRegistry.h"

#include <functional>
#include <string>
#include <vector>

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

    // Fills a registry with the templates the game registers; the window system's own
    // when the caller names none.
    using TemplateSource = std::function<void(Engine::TemplateRegistry&)>;

    // The game's scenes.
    static std::vector<Problem> FindProblems(const TemplateSource& registerTemplates = {});
    static std::vector<Problem> FindProblems(
        const std::vector<std::string>& scenes, const TemplateSource& registerTemplates = {});
    // The text keys the windows among those templates fill, read from copies built headless.
    static std::vector<std::string> TemplateTextKeys(const TemplateSource& registerTemplates = {});
};

}
