/*
 * Folds the events of a frame into simple flags while keeping the full list, so callers can either
 * walk the events or ask for the result.
 */
#include "engine/Input.h"

namespace Engine {

// Clears only what belongs to one frame; whether the pointer is held and where it was last seen
// carry over until an event changes them.
void Input::BeginFrame()
{
    _events.clear();
    _backPressed = false;
    _pointerPressed = false;
    _pointerReleased = false;
}

void Input::Record(const InputEvent& event)
{
    _events.push_back(event);
    switch (event.type) {
    case InputEventType::PointerDown:
        _pointerDown = true;
        _pointerPressed = true;
        _pointerPosition = event.position;
        break;
    case InputEventType::PointerUp:
        _pointerDown = false;
        _pointerReleased = true;
        _pointerPosition = event.position;
        break;
    case InputEventType::PointerMove:
        _pointerPosition = event.position;
        break;
    case InputEventType::Back:
        _backPressed = true;
        break;
    case InputEventType::FocusLost:
        // A pointer held while the window lost focus never reports its release.
        _pointerDown = false;
        break;
    case InputEventType::FocusRegained:
    case InputEventType::Quit:
        break;
    }
}

}
