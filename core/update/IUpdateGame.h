#pragma once
#include "engine/Event.h"

namespace MyGame::Core {

// Whether a newer version of the game than the installed one is known, and the blocking
// notice that sends the player to the store.
class IUpdateGame {
public:
    virtual ~IUpdateGame() = default;

    // Raised when a newer version becomes known.
    Engine::Event<> OnRaiseVersion;

    virtual bool IsRaiseVersion() const = 0;
    virtual void ShowDialog() = 0;
};

}
