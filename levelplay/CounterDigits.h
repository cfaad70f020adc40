#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace Engine {
class Text;
}

namespace MyGame::LevelPlay {

// Counts a number up on a text in even steps over about `duration` seconds, with a sound;
// the win window counts the coin balance with it. A new count while one runs completes the
// earlier caller at once and carries the uncounted rest into the new count.
class CounterDigits : public Core::MyBehaviour {
public:
    float duration = 1.0f;
    std::string sound = "audio_coin_count";
    Engine::Text* textComponent = nullptr;

    // Shows `currentCount` rising to `endCount`, then calls `onComplete`. Nothing to count
    // shows the end value and completes at once.
    void Execute(int currentCount, int endCount, std::function<void()> onComplete);
    bool IsCounting() const { return _counting.IsRunning(); }

private:
    void Show(int value) const;
    void Finish(int endCount);

    Engine::RoutineHandle _counting;
    int _delta = 0;
    std::function<void()> _onComplete;
};

}
