#pragma once
#include "engine/Math.h"

namespace Engine {

class GameObject;

// What a pointer handler hears: where the pointer is (screen pixels), how far it moved
// since the last event, and where it went down.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // The object the raycast hit when the pointer went down (not necessarily the handler).
    GameObject* pressedObject = nullptr;
    bool dragging = false;
};

// Components take pointer events by implementing these. The event system offers each
// event to the first object, from the one under the pointer up through its ancestors,
// that has a component implementing the handler.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// Raised on release over the same handler that took the press, unless a drag of another
// handler began in between.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& data) = 0;

protected:
    ~IBeginDragHandler() = default;
};

// Also what makes an object draggable: the drag goes to the first IDragHandler up the tree.
class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& data) = 0;

protected:
    ~IEndDragHandler() = default;
};

}
