#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/WeakRef.h"

#include <functional>

namespace Engine {
class Text;
}

namespace MyGame::Lobby {

// The coin counter: shows the player's coins as a plain number and follows every change.
class BankPanel final : public Core::MyBehaviour {
public:
    Engine::WeakRef<Engine::Text> textCountCoins;

    // The tap's action; the lobby sets none, so the counter only displays.
    void SetData(std::function<void()> onClick) { _onClick = std::move(onClick); }
    void Click();

protected:
    void Start() override;

private:
    void Show(int coins);

    std::function<void()> _onClick;
};

}
