#pragma once

namespace MyGame::Core {

// The names of the game's scenes.
struct StaticVariables {
    // Start-up: makes the core, shows the logo, loads the models.
    static constexpr const char* Loader = "Loader";
    static constexpr const char* Lobby = "Lobby";
    static constexpr const char* Level = "Level";
};

}
