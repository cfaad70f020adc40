#pragma once
#include "core/utilities/MyBehaviour.h"

namespace MyGame::Core {

// Marks the main interface canvas of a scene; other components find the canvas (its
// scaler, input raycaster, swipe control) through World::FindComponent<CanvasIdentifier>().
class CanvasIdentifier : public MyBehaviour { };

}
