#pragma once
#include "engine/Backend.h"

#include <vector>

namespace Engine {

// Draws nothing and plays nothing; the screen keeps whatever size the test set. Input
// arrives only through Push, delivered at the start of the next frame. Deterministic.
class NullBackend final : public IBackend, public IInputQueue {
public:
    void Push(const InputEvent& event) override { _queued.push_back(event); }

    void PollInput(std::vector<InputEvent>& events) override;
    void UpdateScreen(Screen&) override { }
    void Present(World&) override { ++_presentedFrames; }

    int GetPresentedFrames() const { return _presentedFrames; }

private:
    std::vector<InputEvent> _queued;
    int _presentedFrames = 0;
};

}
