/*
 * Compares window catalogues with the registered templates and the code's own window requests, and
 * gathers what it finds in `problems` instead of stopping at the first. The overload with a world
 * reads the text keys first, because that step registers the templates the catalogue check then
 * looks up, and ends by searching the string table for those keys. The overload with scenes alone
 * makes a registry of its own. Both reach the last overload, which walks the scenes.
 */
#include "windows/WindowCatalogueCheck.h"

#include "core/scenes/StaticVariables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "services/LocaleLoader.h"
#include "services/StringsDb.h"
#include "windows/ContainerWindows.h"
#include "windows/GDPRWindow.h"
#include "windows/RateUsWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/SystemWindow.h"
#include "windows/WindowRequests.h"
#include "windows/WindowsInstaller.h"

#include <filesystem>
#include <set>

namespace Zembra::Main::Windows {

void WindowCatalogueCheck::FindProblems(Engine::World& world, Engine::ContentProblems& problems)
{
    using Scenes = MyGame::Core::StaticVariables;
    // Reading the texts registers the window system's templates in the world, beside what the
    // upper layers registered there (the lobby's windows, say); the catalogues count them all.
    std::vector<std::string> keys = TemplateTextKeys(world);
    FindProblems({ Scenes::Loader, Scenes::Lobby, Scenes::Level }, world.GetTemplates(), problems);
    MyGame::Services::StringsDb::Instance().FindMissing(keys, problems, "; a window template shows it");
}

std::vector<std::string> WindowCatalogueCheck::TemplateTextKeys(Engine::World& world)
{
    RegisterWindowTemplates(world.GetTemplates());
    // The set drops keys that several windows share and returns them sorted. This one is put in by
    // hand; the others come from the loaders found below.
    std::set<std::string> keys { GDPRWindow::DescriptionKey };
    for (const char* name : { SystemWindow::Name, GDPRWindow::Name, RateUsWindow::Name, SettingsWindow::Name })
        if (Engine::GameObject* window = world.Instantiate(name)) {
            // Inactive objects are searched too, so a text on a switched-off part still counts.
            for (auto* loader :
                window->GetComponentsInChildren<MyGame::Services::LocaleLoader>(Engine::Search::IncludeInactive))
                if (!loader->GetKey().empty())
                    keys.insert(loader->GetKey());
            world.Destroy(*window);
        }
    return { keys.begin(), keys.end() };
}

void WindowCatalogueCheck::FindProblems(const std::vector<std::string>& scenes, Engine::ContentProblems& problems)
{
    // Holds just the window system's templates, so an entry that names one registered by another
    // layer is reported here.
    Engine::TemplateRegistry templates("template");
    RegisterWindowTemplates(templates);
    FindProblems(scenes, templates, problems);
}

void WindowCatalogueCheck::FindProblems(const std::vector<std::string>& scenes,
    const Engine::TemplateRegistry& templates, Engine::ContentProblems& problems)
{
    for (const std::string& scene : scenes) {
        std::string file = ContainerWindows::FileOf(scene);
        if (!std::filesystem::exists(Engine::Resources::PathOf(file))) {
            problems.Add(file, "/", "the scene '" + scene + "' has no window catalogue");
            // Without a file, the checks below would repeat the same gap for each window the code
            // requests.
            continue;
        }
        ContainerWindows catalogue = ContainerWindows::Load(scene, problems);
        std::set<std::string> keys;
        for (std::size_t i = 0; i < catalogue.Windows().size(); ++i) {
            const ContainerWindows::WindowObject& window = catalogue.Windows()[i];
            std::string path = Engine::Str("/windows/", i);
            // insert reports false for a key already seen: with the keys A, B, A the problem is
            // placed at "/windows/2/key".
            if (!keys.insert(window.key).second)
                problems.Add(file, path + "/key", "the key '" + window.key + "' is used twice; only the first counts");
            if (!templates.Has(window.windowObject))
                problems.Add(
                    file, path + "/windowObject", "no window template is registered as '" + window.windowObject + "'");
        }
        // Filters the requests by scene: for the level scene, the rows of RateUsWindow and
        // PresentWindow are looked up in its catalogue, the others are passed over.
        for (const WindowRequest& request : WindowRequests())
            for (const char* opener : request.scenes)
                if (scene == opener && !catalogue.GetWindow(request.window))
                    problems.Add(file, "/windows",
                        Engine::Str("the code opens '", request.window, "' in the scene '", scene,
                            "', but its catalogue lacks it"));
    }
}

}
