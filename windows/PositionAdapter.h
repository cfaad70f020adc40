#pragma once
#include "core/utilities/MyBehaviour.h"

#include <vector>

namespace Engine {
class CanvasScaler;
class Transform;
}

namespace Zembra::Main::Windows {

// Moves chosen elements for the screen's shape, once when started: interface elements
// vertically for a taller or shorter screen and the unsafe top, scene objects sideways
// when the camera shows more than the design width.
class PositionAdapter final : public MyGame::Core::MyBehaviour {
public:
    // The canvas's scaler, for its reference resolution.
    Engine::CanvasScaler* canvasScaler = nullptr;
    // Interface elements moved vertically.
    std::vector<Engine::Transform*> elements;
    // Scene objects moved horizontally, away from the centre.
    std::vector<Engine::Transform*> elementsX;

protected:
    void Start() override;
};

}
