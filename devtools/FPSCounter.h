#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Math.h"

namespace Engine {
class World;
}

namespace MyGame::Devtools {

// The frame-rate label of developer builds, on the core's "[FPSCounter]" object: measures
// frames per second of real time once a second of game time and draws the rate through the
// platform's developer overlay. One counter at a time: a second one destroys its object.
class FPSCounter final : public Core::MyBehaviour {
public:
    static constexpr float MeasureSeconds = 1.0f;

    float GetFpsValue() const { return _fpsValue; }
    bool IsFpsCounterEnabled() const { return _fpsCounterEnabled; }
    void SetFpsCounterEnabled(bool enabled) { _fpsCounterEnabled = enabled; }
    // Whether a counter lives in the world.
    static bool Exists(const Engine::World& world);
    // The label's screen box and font size for a screen of that size.
    static Engine::Rect LabelBox(int screenWidth, int screenHeight);
    static int LabelFontSize(int screenWidth, int screenHeight);

protected:
    void Created() override;
    void Update(float deltaTime) override;

private:
    void Measure();

    int _framesCounter = 0;
    float _startTime = 0;
    float _fpsValue = 0;
    bool _fpsCounterEnabled = true;
};

}
