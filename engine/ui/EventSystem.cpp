/*
 * Turns the frame's input events into press, drag, release and click calls on widgets. Down
 * raycasts once and stores the handler objects for that pointer; Move and Up then work from this
 * record, so a gesture stays with the objects it began on wherever the pointer goes. Objects are
 * held by weak references because they may be destroyed between events. Handlers can end a pointer
 * while being called, so data is copied before each call and the map is searched again after it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The first object from `object` up whose active component implements the handler.
template <class Handler> GameObject* FindHandlerObject(GameObject* object)
{
    for (; object; object = object->GetParent())
        for (const auto& component : object->GetAllComponents())
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
                return object;
    return nullptr;
}

// Calls the handler on every active component of the object that implements it.
template <class Handler, class Call> void Send(GameObject* object, Call call)
{
    if (!object || object->IsDestroyed())
        return;
    // Gathered before the first call, so a handler that adds or removes components does not
    // disturb the loop over them.
    std::vector<Handler*> handlers;
    for (const auto& component : object->GetAllComponents())
        if (component->IsActiveAndEnabled())
            if (auto* handler = dynamic_cast<Handler*>(component.get()))
                handlers.push_back(handler);
    for (Handler* handler : handlers)
        call(*handler);
}

WeakRef<GameObject> Ref(GameObject* object)
{
    return object ? RefTo(*object) : WeakRef<GameObject>();
}

// Adds targets parent first, then children in sibling order, which is back to front. A return here
// drops the whole branch below the object as well.
void CollectTargets(GameObject& object, bool root, std::vector<Graphic*>& out)
{
    if (!object.IsActiveSelf() || object.IsDestroyed())
        return;
    // A nested canvas is raycast on its own.
    if (!root && object.GetComponent<Canvas>())
        return;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->IsEnabled() && !group->GetBlocksRaycasts())
            return;
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->IsEnabled() && graphic->IsRaycastTarget())
            out.push_back(graphic);
    for (GameObject* child : object.GetChildren())
        CollectTargets(*child, false, out);
}

}

EventSystem& EventSystem::Ensure(World& world)
{
    // Inactive ones are searched too, so a switched-off event system is reused, not doubled.
    if (auto* existing = world.FindComponent<EventSystem>(Search::IncludeInactive))
        return *existing;
    GameObject& object = world.CreateObject("EventSystem");
    object.SetSurvivesSceneLoads();
    return object.AddComponent<EventSystem>();
}

void EventSystem::Created()
{
    // Tied to the component's lifetime token because the callback captures `this`.
    GetWorld().OnPhase(FramePhase::Input).Add(GetLifetime().Token(), [this] { Process(); });
}

std::vector<Graphic*> EventSystem::Raycast(Vector2 screen) const
{
    std::vector<Canvas*> canvases = Canvas::Ordered(GetWorld(), Canvas::RenderMode::Camera);
    // Ordered has already sorted by sorting order; a stable sort by layer on top keeps that order
    // within each layer.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* x, const Canvas* y) {
        return SortingLayers::IndexOf(x->GetSortingLayerName()) < SortingLayers::IndexOf(y->GetSortingLayerName());
    });
    std::vector<Canvas*> overlays = Canvas::Ordered(GetWorld(), Canvas::RenderMode::Overlay);
    // The list runs back to front with overlays at the end, and the loops below read it in reverse
    // so the front-most hit comes first.
    canvases.insert(canvases.end(), overlays.begin(), overlays.end());
    std::vector<Graphic*> hits;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        GameObject& root = (*canvas)->GetGameObject();
        // A canvas under a group that lets pointers through.
        if (!CanvasGroup::BlocksRaycasts(root))
            continue;
        std::vector<Graphic*> targets;
        CollectTargets(root, true, targets);
        for (auto graphic = targets.rbegin(); graphic != targets.rend(); ++graphic) {
            const RectTransform* rect = (*graphic)->GetRectTransform();
            if (rect && rect->ContainsScreenPoint(screen))
                hits.push_back(*graphic);
        }
    }
    return hits;
}

GameObject* EventSystem::RaycastObject(Vector2 screen) const
{
    auto hits = Raycast(screen);
    return hits.empty() ? nullptr : &hits.front()->GetGameObject();
}

bool EventSystem::IsPointerHeld(int pointerId) const
{
    return _pointers.contains(pointerId);
}

void EventSystem::Process()
{
    // Events are handled in the order they arrived, so a press and release within one frame still
    // make a full gesture.
    for (const InputEvent& event : GetWorld().GetInput().GetEvents()) {
        switch (event.type) {
        case InputEventType::PointerDown:
            Down(event.pointerId, event.position);
            break;
        case InputEventType::PointerMove:
            Move(event.pointerId, event.position);
            break;
        case InputEventType::PointerUp:
            Up(event.pointerId, event.position);
            break;
        case InputEventType::FocusLost:
            CancelAll();
            break;
        default:
            break;
        }
    }
}

void EventSystem::Down(int pointerId, Vector2 position)
{
    // A second press without a release first finishes the old gesture, so its handlers still get
    // their release.
    if (_pointers.contains(pointerId))
        Up(pointerId, position);
    // The entry is made even when nothing is hit; IsPointerHeld relies on that.
    PointerState& state = _pointers[pointerId];
    GameObject* hit = RaycastObject(position);
    state.data = PointerEventData { pointerId, position, {}, position, hit, false };
    state.pressed = Ref(hit);
    // Each kind of handler is looked up separately, so a press can go to a button while drags go
    // to a list above it.
    state.pressHandler = Ref(FindHandlerObject<IPointerDownHandler>(hit));
    state.clickHandler = Ref(FindHandlerObject<IPointerClickHandler>(hit));
    state.dragHandler = Ref(FindHandlerObject<IDragHandler>(hit));
    PointerEventData data = state.data;
    Send<IPointerDownHandler>(
        state.pressHandler.Get(), [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void EventSystem::Move(int pointerId, Vector2 position)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    PointerState& state = it->second;
    // Measured from the last event, not from the press.
    state.data.delta = position - state.data.position;
    state.data.position = position;
    if (state.data.delta == Vector2 {})
        return;
    GameObject* drag = state.dragHandler.Get();
    if (!drag)
        return;
    // The distance is the straight line from the press position, so jitter does not add up. With
    // the default threshold of 10, a move of (6, 8) is exactly 10 long and starts the drag.
    // Shorter moves still update the position: after steps to x = 6 and x = 12, the first OnDrag
    // carries a delta of 6, not 12.
    if (!state.data.dragging) {
        Vector2 moved = position - state.data.pressPosition;
        if (std::hypot(moved.x, moved.y) < _dragThreshold)
            return;
        state.data.dragging = true;
        GameObject* press = state.pressHandler.Get();
        GameObject* click = state.clickHandler.Get();
        // The drag takes the gesture from a press of another handler (a button in a scrolled list).
        if ((press && press != drag) || (click && click != drag)) {
            // Tells Up and CancelAll that the release was already sent, and keeps Up from
            // clicking. When one object handles both press and drag this stays false, and the
            // release can still click.
            state.pressCancelled = true;
            PointerEventData data = state.data;
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        }
        PointerEventData data = state.data;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    }
    // The handlers above may have ended the pointer (a window opened); look again.
    it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    PointerEventData data = it->second.data;
    Send<IDragHandler>(it->second.dragHandler.Get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::Up(int pointerId, Vector2 position)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    // A release at a new position first counts as a move, so the drag handler gets the last
    // stretch; this can even start a drag.
    if (!(position == it->second.data.position))
        Move(pointerId, position);
    it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    // Taken out of the map before any handler runs, so the pointer no longer counts as held and a
    // nested CancelAll cannot end it twice.
    PointerState state = std::move(it->second);
    _pointers.erase(it);
    state.data.delta = {};
    PointerEventData data = state.data;
    if (!state.pressCancelled) {
        Send<IPointerUpHandler>(
            state.pressHandler.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        GameObject* click = state.clickHandler.Get();
        // The raycast is repeated after OnPointerUp, which may have changed what lies under the
        // pointer. Comparing handler objects, not hits, lets a press on a button's label and a
        // release on its background count as a click.
        if (click && FindHandlerObject<IPointerClickHandler>(RaycastObject(position)) == click)
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (data.dragging)
        Send<IEndDragHandler>(state.dragHandler.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
}

void EventSystem::CancelAll()
{
    // Handlers run on a local copy, so the map is already empty if they ask about or cancel
    // pointers. A moved-from map has no guaranteed content, hence the clear.
    auto pointers = std::move(_pointers);
    _pointers.clear();
    for (auto& [id, state] : pointers) {
        PointerEventData data = state.data;
        data.delta = {};
        if (!state.pressCancelled)
            Send<IPointerUpHandler>(
                state.pressHandler.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        if (data.dragging)
            Send<IEndDragHandler>(state.dragHandler.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
}

}
