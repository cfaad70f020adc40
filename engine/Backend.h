#pragma once
#include "engine/Input.h"

#include <vector>

namespace Engine {

class IRenderDevice;
class ITextMeasurer;
class Screen;
class World;

// What a world needs from the machine it runs on: input, the screen's measures, and a
// place to draw. Only app/ picks a backend (the SDL window, or the null backend in tests).
class IBackend {
public:
    virtual ~IBackend() = default;

    // Appends the events that arrived since the last call.
    virtual void PollInput(std::vector<InputEvent>& events) = 0;
    // Brings the screen's size and safe area in line with the device.
    virtual void UpdateScreen(Screen& screen) = 0;
    // Draws the world's current state and shows it.
    virtual void Present(World& world) = 0;
    // The backend's off-screen device and text measurer, if it has them; its worlds use them
    // unless a test sets others (Graphics::SetDevice, TextMeasurement::Set).
    virtual IRenderDevice* GetRenderDevice() { return nullptr; }
    virtual ITextMeasurer* GetTextMeasurer() { return nullptr; }
};

// Where scripted input goes in: a backend that takes it (the null backend) delivers each
// pushed event at the start of the next frame, as if the device had sent it.
class IInputQueue {
public:
    virtual ~IInputQueue() = default;
    virtual void Push(const InputEvent& event) = 0;
};

}
