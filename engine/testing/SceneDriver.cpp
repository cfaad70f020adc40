/*
 * Turns object names into screen points and plays input there, frame by frame. A named tap or drag
 * looks up the object, takes its screen point and raycasts at it; input is pushed only when the
 * hit lies in that object's subtree. Each pushed event is followed by one step of the frame
 * driver, so no two events pushed here share a frame.
 */
#include "engine/testing/SceneDriver.h"

#include "engine/Backend.h"
#include "engine/FrameDriver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {
// Walks up the parents, and the object itself counts. A null object, as from a raycast that hit
// nothing, gives false.
bool IsWithin(const GameObject* object, const GameObject* ancestor)
{
    for (; object; object = object->GetParent())
        if (object == ancestor)
            return true;
    return false;
}
}

GameObject* SceneDriver::Find(std::string_view name) const
{
    auto slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    // Depth first from the roots, so the first match is the one a reader of the tree sees first.
    std::vector<GameObject*> stack;
    // Pushed in reverse, so the first root is popped first; the children below follow the same
    // rule.
    for (auto it = _world.GetRootObjects().rbegin(); it != _world.GetRootObjects().rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Skipping here also drops the whole subtree, since its children are never pushed.
        if (object->IsDestroyed() || !object->IsActiveSelf())
            continue;
        if (object->GetName() == first) {
            if (slash == std::string_view::npos)
                return object;
            // For "Panel/Button" the walk matches "Panel" and leaves "Button" to FindChild. If
            // that child is missing or inactive, the search goes on and a later "Panel" can still
            // match.
            if (GameObject* child = object->FindChild(name.substr(slash + 1)); child && child->IsActiveInHierarchy())
                return child;
        }
        const auto& children = object->GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

std::optional<Vector2> SceneDriver::ScreenPointOf(std::string_view name) const
{
    GameObject* object = Find(name);
    if (!object)
        return std::nullopt;
    if (const auto* rect = object->GetComponent<RectTransform>())
        return rect->GetScreenCenter();
    return _world.GetMainCamera().WorldToScreen(object->GetTransform().GetPosition());
}

bool SceneDriver::Reachable(std::string_view name, Vector2& point) const
{
    GameObject* object = Find(name);
    if (!object) {
        Log::Warning(Str("SceneDriver: no active object named '", name, "'"));
        return false;
    }
    // Has a value here: the same lookup just succeeded and no frame ran in between.
    point = *ScreenPointOf(name);
    GameObject* hit = EventSystem::Ensure(_world).RaycastObject(point);
    if (!IsWithin(hit, object)) {
        Log::Warning(Str("SceneDriver: a tap on '", name, "' at (", point.x, ", ", point.y, ") lands on ",
            hit ? "'" + hit->GetName() + "'" : std::string("nothing")));
        return false;
    }
    return true;
}

// Makes the same check as Reachable but logs no warning, so it suits polling, as in a WaitUntil
// condition.
bool SceneDriver::IsTappable(std::string_view name) const
{
    GameObject* object = Find(name);
    if (!object)
        return false;
    Vector2 point = *ScreenPointOf(name);
    return IsWithin(EventSystem::Ensure(_world).RaycastObject(point), object);
}

bool SceneDriver::Tap(std::string_view name)
{
    Vector2 point;
    if (!Reachable(name, point))
        return false;
    TapAt(point);
    return true;
}

void SceneDriver::TapAt(Vector2 screen)
{
    _input.Push(InputEvent::Pointer(InputEventType::PointerDown, screen));
    _frames.Step(1);
    _input.Push(InputEvent::Pointer(InputEventType::PointerUp, screen));
    _frames.Step(1);
}

bool SceneDriver::Drag(std::string_view name, Vector2 delta, int steps)
{
    Vector2 point;
    if (!Reachable(name, point))
        return false;
    DragAt(point, delta, steps);
    return true;
}

void SceneDriver::DragAt(Vector2 from, Vector2 delta, int steps)
{
    // At least one step, which also keeps the division below from dividing by zero.
    steps = steps < 1 ? 1 : steps;
    _input.Push(InputEvent::Pointer(InputEventType::PointerDown, from));
    _frames.Step(1);
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps and a delta of 100, the moves land at 20, 40, 60, 80 and 100. The release
        // repeats the last point, and the drag takes steps + 2 frames, here 7.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        _input.Push(InputEvent::Pointer(InputEventType::PointerMove, from + delta * t));
        _frames.Step(1);
    }
    _input.Push(InputEvent::Pointer(InputEventType::PointerUp, from + delta));
    _frames.Step(1);
}

void SceneDriver::PressBack()
{
    _input.Push(InputEvent::Of(InputEventType::Back));
    _frames.Step(1);
}

void SceneDriver::WaitFrames(int frames)
{
    _frames.Step(frames);
}

void SceneDriver::WaitSeconds(double seconds)
{
    _frames.RunFor(seconds);
}

bool SceneDriver::WaitUntil(const std::function<bool()>& condition, double seconds)
{
    // Rounds up to whole frames: 0.6 seconds at a step of 0.25 is 2.4, so 3 frames. Zero or
    // negative time still allows one.
    int frames = static_cast<int>(std::ceil(seconds / static_cast<double>(_frames.GetStep())));
    return _frames.StepUntil(condition, frames < 1 ? 1 : frames);
}

}
