#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/WeakRef.h"

#include <functional>

namespace Engine {
class Button;
class Text;
}

namespace MyGame::Lobby {

// The home tab's play button: "Play level n" and the level number on the table, and the
// action that starts the level.
class PlayLevelButton final : public Core::MyBehaviour {
public:
    Engine::WeakRef<Engine::Text> text;
    Engine::WeakRef<Engine::Text> textDecorationIndexLevel;
    Engine::WeakRef<Engine::Button> button;

    // `level` counts from 0; `isGenerateLevel` is not shown.
    void SetData(int level, bool isGenerateLevel, std::function<void()> onClick);

protected:
    void Start() override;
    void Destroyed() override;

private:
    void Click();

    std::function<void()> _onClick;
};

}
