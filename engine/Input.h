#pragma once
#include "engine/Math.h"

#include <vector>

namespace Engine {

// What a backend reports. Pointer positions are screen pixels (see Screen); touches and
// the mouse both arrive as pointers, told apart by pointerId (0 for the mouse).
enum class InputEventType { PointerDown, PointerUp, PointerMove, Back, FocusLost, FocusRegained, Quit };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    int pointerId = 0;

    static InputEvent Pointer(InputEventType type, Vector2 position, int pointerId = 0)
    {
        return { type, position, pointerId };
    }
    static InputEvent Of(InputEventType type) { return { type, {}, 0 }; }
};

// The input of the current frame. The world fills it at the start of each frame; widgets
// read Events() in the input phase, and frame code asks the queries below.
class Input {
public:
    // The events of this frame, in arrival order.
    const std::vector<InputEvent>& GetEvents() const { return _events; }
    // The back key (Escape on the desktop) went down in this frame.
    bool WasBackPressed() const { return _backPressed; }
    bool IsPointerDown() const { return _pointerDown; }
    bool WasPointerPressed() const { return _pointerPressed; }
    bool WasPointerReleased() const { return _pointerReleased; }
    Vector2 GetPointerPosition() const { return _pointerPosition; }

    // Forgets the last frame's events; called by the world.
    void BeginFrame();
    // Records one event of this frame; called by the world.
    void Record(const InputEvent& event);

private:
    std::vector<InputEvent> _events;
    bool _backPressed = false;
    bool _pointerDown = false;
    bool _pointerPressed = false;
    bool _pointerReleased = false;
    Vector2 _pointerPosition;
};

}
