#pragma once
#include "engine/Component.h"

#include <functional>

namespace MyGame::Core {

// Base of the game's scene components. Adds the delayed step every component uses; the
// routine belongs to the component and ends with it.
class MyBehaviour : public Engine::Component {
public:
    // Waits `delay` seconds of game time, then calls `onComplete` (when given) once. A delay
    // of 0 or less completes on the next frame. The handle stops it early.
    Engine::RoutineHandle DoActionAfterDelay(float delay, std::function<void()> onComplete);
};

}
