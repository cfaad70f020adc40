#pragma once

namespace MyGame::Services {

// The advertising-identifier request the loader makes right after consent. Only one
// phone platform asks the player for it; everywhere the game runs now there is nothing to do.
class IDFA {
public:
    IDFA() = delete;
    static void RequestIDFA() { }
};

}
