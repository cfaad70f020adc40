#pragma once
#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

class FrameDriver;
class GameObject;
class IInputQueue;
class World;

// Drives a scene on the null backend the way a player would, by object name: tap, drag,
// wait frames or seconds of the fake clock. Screen tests build on it:
//
//     Engine::Headless host;
//     Engine::SceneDriver scene(host.world, host.driver, host.backend);
//     host.world.LoadScene("Lobby");
//     scene.WaitFrames(2);
//     EXPECT_TRUE(scene.Tap("PlayButton"));
//
// Names are object names or paths ("Panel/Button"); the first active match counts. A tap
// or drag that cannot reach its object (missing, hidden, covered by something in front)
// says why in the log and returns false, so a test reads as the player sees the screen.
class SceneDriver {
public:
    // Steps `world` through `frames` and sends taps and keys through `input`, which must
    // be the input of the world's backend.
    SceneDriver(World& world, FrameDriver& frames, IInputQueue& input)
        : _world(world)
        , _frames(frames)
        , _input(input)
    {
    }

    // The first active object with the name or path, or nullptr.
    GameObject* Find(std::string_view name) const;
    // Where the object shows on the screen: its rectangle's centre, or its world
    // position through the main camera.
    std::optional<Vector2> ScreenPointOf(std::string_view name) const;
    // Whether a tap at the object's centre would land on it (or on one of its children).
    bool IsTappable(std::string_view name) const;

    // Presses in one frame and releases in the next at the object's centre.
    bool Tap(std::string_view name);
    void TapAt(Vector2 screen);
    // Presses at the object's centre, moves by `delta` pixels in `steps` frames, releases.
    bool Drag(std::string_view name, Vector2 delta, int steps = 5);
    void DragAt(Vector2 from, Vector2 delta, int steps = 5);
    void PressBack();

    void WaitFrames(int frames);
    void WaitSeconds(double seconds);
    // Steps until the condition holds or `seconds` passed; whether it held.
    bool WaitUntil(const std::function<bool()>& condition, double seconds);

private:
    bool Reachable(std::string_view name, Vector2& point) const;

    World& _world;
    FrameDriver& _frames;
    IInputQueue& _input;
};

}
