#include "windows/WindowRequests.h"

#include "core/scenes/StaticVariables.h"

namespace Zembra::Main::Windows {

const std::vector<WindowRequest>& WindowRequests()
{
    using Scenes = MyGame::Core::StaticVariables;
    static const std::vector<WindowRequest> requests {
        // The consent prompt and the update notice, both at start-up.
        { "GDPRWindow", { Scenes::Loader } },
        { "SystemWindow", { Scenes::Loader } },
        // The lobby's settings button.
        { "SettingsWindow", { Scenes::Lobby } },
        // The level flow after a won level.
        { "RateUsWindow", { Scenes::Level } },
        // The gifts due after a won level and on entering the lobby, one at a time.
        { "PresentWindow", { Scenes::Level, Scenes::Lobby } },
    };
    return requests;
}

}
