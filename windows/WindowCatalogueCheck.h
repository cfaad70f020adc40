#pragma once
#include "engine/ContentProblem.h"
#include "engine/SceneRegistry.h"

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
    // The game's scenes, with the template texts read from window templates built in
    // `world` (a headless one the caller runs; the windows are destroyed again). Problems
    // name the catalogue below the asset folder ("windows/ContainerWindowsLobby.json") and
    // the place inside it ("/windows/2/windowObject").
    static void FindProblems(Engine::World& world, Engine::ContentProblems& problems);
    static void FindProblems(const std::vector<std::string>& scenes, Engine::ContentProblems& problems);
    // The scenes' catalogues against the templates of `templates`.
    static void FindProblems(const std::vector<std::string>& scenes, const Engine::TemplateRegistry& templates,
        Engine::ContentProblems& problems);
    // The text keys the game's window templates fill, read from templates built in `world`.
    static std::vector<std::string> TemplateTextKeys(Engine::World& world);
};

}
