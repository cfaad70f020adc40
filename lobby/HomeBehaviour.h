#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/WeakRef.h"

namespace Engine {
class Animator;
}

namespace MyGame::Lobby {

class PlayLevelButton;

// The home tab: the decorated table, whose animation waits until the lobby is uncovered,
// and the play button for the player's next level.
class HomeBehaviour final : public Core::MyBehaviour {
public:
    Engine::WeakRef<Engine::Animator> animatorDecoration;
    Engine::WeakRef<PlayLevelButton> playLevelButton;

protected:
    void Start() override;
};

}
