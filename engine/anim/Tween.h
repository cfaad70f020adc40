#pragma once
#include "engine/Lifetime.h"
#include "engine/Math.h"
#include "engine/PropertyTargets.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TimeBase.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class World;

namespace Detail {
struct TweenState;
struct SequenceState;
struct TweenAccess;
}

// Whether positions are the object's own (relative to its parent) or in the world.
enum class Space { Local, World };

// Who a tween belongs to: the world whose Tweens phase steps it and the life it ends with.
struct TweenOwner {
    TweenOwner(const GameObject& object);
    TweenOwner(const Component& component);

    World* world;
    LifetimeToken token;
};

// A handle to a running tween. Tweens step in the world's Tweens phase: one made before
// that phase of a frame starts in the same frame without advancing, and moves by each
// later frame's delta; the start value is read when the delay has passed. A tween of
// zero length completes on its first step, so nothing waits on it forever.
//
// A tween ends silently, without its completion, when it is killed or when its target
// (or any life linked with SetLink) is destroyed. Copies of a handle refer to the same
// tween; a default handle does nothing. Setting up a tween that has ended (SetEase ...
// SetLink) is a programmer mistake; Kill, Complete and IsActive stay safe on it.
class Tween {
public:
    Tween() = default;

    // The curve from start to end; DefaultEase unless set. A sequence keeps its own time
    // linear: ease its members instead.
    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; negative counts as 0.
    Tween& SetDelay(float seconds);
    Tween& SetTimeBase(TimeBase timeBase);
    // Runs once when the tween reaches its end (or Complete is called).
    Tween& OnComplete(std::function<void()> onComplete);
    // Ends the tween with this life too, typically the component whose `this` the
    // completion captures.
    Tween& SetLink(LifetimeToken owner);

    // Stops where it is; the completion does not run.
    void Kill();
    // Jumps to the end and runs the completion (and, for a sequence, every callback and
    // member completion not yet reached).
    void Complete();
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Delay plus length, in seconds of its time base.
    float GetSpan() const;

protected:
    friend struct Detail::TweenAccess;
    explicit Tween(const std::shared_ptr<Detail::TweenState>& state)
        : _state(state)
    {
    }

    std::weak_ptr<Detail::TweenState> _state;

private:
    // The state to set up while the tween runs; a misuse when the tween has ended.
    std::shared_ptr<Detail::TweenState> Configurable(const char* what) const;
};

// Tweens and callbacks laid out on one timeline. A tween added to a sequence stops being
// stepped on its own; it must be added before its first step, and only to one sequence.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the same start as the last tween appended or inserted.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend struct Detail::TweenAccess;
    explicit Sequence(const std::shared_ptr<Detail::SequenceState>& state);
    Sequence& Add(float at, Tween tween, bool joined);
};

// Ready-made tweens of the common properties.
namespace Tweens {
// Moves in a straight line to `to`.
Tween Move(GameObject& object, Vector3 to, float duration, Space space = Space::World);
// Moves through each waypoint in turn at an even speed along the whole path.
Tween Path(GameObject& object, std::vector<Vector3> waypoints, float duration, Space space = Space::World);
// Turns the local rotation to `degrees` the shorter way round.
Tween Rotate(GameObject& object, float degrees, float duration);
Tween Scale(GameObject& object, Vector3 to, float duration);
// Opacity to `alpha`.
Tween Fade(IOpacityTarget& target, const TweenOwner& owner, float alpha, float duration);
// All four channels to `color`.
Tween Tint(IColorTarget& target, const TweenOwner& owner, Color color, float duration);
// Calls `apply` with values from `from` to `to`.
Tween Float(const TweenOwner& owner, float from, float to, float duration, std::function<void(float)> apply);
// An empty timeline to fill with Append, Join, Insert, intervals and callbacks.
Sequence NewSequence(const TweenOwner& owner);

template <class T>
requires std::derived_from<T, Component> && std::derived_from<T, IOpacityTarget> Tween Fade(
    T& target, float alpha, float duration)
{
    return Fade(
        static_cast<IOpacityTarget&>(target), TweenOwner(static_cast<const Component&>(target)), alpha, duration);
}
template <class T>
requires std::derived_from<T, Component> && std::derived_from<T, IColorTarget> Tween Tint(
    T& target, Color color, float duration)
{
    return Tint(static_cast<IColorTarget&>(target), TweenOwner(static_cast<const Component&>(target)), color, duration);
}

// Tweens of the world still running on their own (a sequence counts once).
std::size_t CountActive(World& world);
}

}
