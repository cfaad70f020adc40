#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"

#include <functional>

namespace Engine {
class GameObject;
}

namespace MyGame::LevelPlay {

// The coin pop-up after a right prediction: "+" and the coins, rising and fading by the
// "CoinReward" clip "Move", whose end calls back and removes the pop-up.
class CoinReward : public Core::MyBehaviour {
public:
    static CoinReward& Build(Engine::GameObject& parent);
    void TryAnimation(int coinCount, std::function<void()> onComplete);

protected:
    void Created() override;

private:
    void OnAnimComplete();

    std::function<void()> _onComplete;
    Engine::Subscription _animComplete;
};

}
