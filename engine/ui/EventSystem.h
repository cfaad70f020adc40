#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace Engine {

class GameObject;
class Graphic;
class World;

// Hands the frame's pointer events to widgets, in the input phase before the component
// updates. A press goes to the front-most raycast target under the pointer (see Raycast)
// and bubbles up to the first handler; a move beyond the drag threshold starts a drag of
// the first IDragHandler up from the pressed object, and then the press of another
// handler no longer clicks. Losing the focus ends every press and drag without a click.
class EventSystem : public Component {
public:
    // The world's event system, made (on a surviving object "EventSystem") when missing.
    static EventSystem& Ensure(World& world);

    // The raycast targets under the screen point, front to back: overlay canvases before
    // camera canvases, higher sorting orders first, later siblings before earlier ones.
    // Hidden branches, disabled graphics and branches whose group does not block raycasts
    // are not hit; invisible (alpha 0) targets are.
    std::vector<Graphic*> Raycast(Vector2 screen) const;
    GameObject* RaycastObject(Vector2 screen) const;

    float GetDragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    // A pointer is down (on anything or nothing).
    bool IsPointerHeld(int pointerId = 0) const;

protected:
    void Created() override;

private:
    struct PointerState {
        PointerEventData data;
        WeakRef<GameObject> pressed;
        WeakRef<GameObject> pressHandler;
        WeakRef<GameObject> clickHandler;
        WeakRef<GameObject> dragHandler;
        bool pressCancelled = false;
    };

    void Process();
    void Down(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position);
    void CancelAll();

    std::map<int, PointerState> _pointers;
    float _dragThreshold = 10;
};

}
