#pragma once
#include "engine/Color.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/render/FrameOverlay.h"

#include <string>
#include <vector>

namespace Engine {

class Screen;

// The platform's developer overlay: an on-screen log console that can be opened and closed,
// and labels drawn for one frame. Developer builds have one; elsewhere the platform's
// pointer is null and callers skip it.
class ILogConsole : public IFrameOverlay {
public:
    // Collecting starts with Attach (the "Console" object's creation) and stops with Detach;
    // lines logged in between are shown, from any thread.
    virtual void Attach() = 0;
    virtual void Detach() = 0;
    virtual bool IsAttached() const = 0;
    virtual void SetOpen(bool open) = 0;
    virtual bool IsOpen() const = 0;
    // A label in this frame only, in screen pixels: the caller asks again every frame.
    virtual void Label(const Rect& box, const std::string& text, int fontSize, Color color) = 0;
    // Called by the world before it dispatches the frame's input: the overlay takes the pointer
    // events that land on it out of `events`, so the game underneath never sees them.
    virtual void FilterInput(const Screen& screen, std::vector<InputEvent>& events) = 0;
};

}
