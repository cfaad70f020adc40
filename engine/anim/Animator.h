#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/WeakRef.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimeBase.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class IColorTarget;
class IOpacityTarget;
class ISpriteTarget;

// Plays the states of a controller on its object, stepped in the world's Animators phase
// while active and enabled. Play restarts a state from the given point; a state played
// before that phase of a frame is sampled at its start in the same frame, and then moves
// by each later frame's delta times the speed (0 pauses it where it is).
//
// The events marked in a clip fire once per pass when their time is reached, in time
// order, also when one frame covers several of them; a looping clip fires its events in
// every cycle, so an event at its end marks the end of each cycle. Each event goes to the
// IAnimationEventReceiver components of the object and to OnAnimationEvent. An event
// handler may play another state, change the speed or destroy the object: the rest of
// the frame's step then follows the new situation.
//
// Bad names are reported once per animator (an unknown state, a track whose child or
// target component is missing, an event nobody took) and otherwise ignored; a state
// whose clip did not load plays nothing (the clip file was reported when it was read).
class Animator : public Component {
public:
    Animator() = default;
    // Uses AnimationLibrary::Controller(controllerName).
    explicit Animator(std::string controllerName);

    void SetController(const std::string& name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* GetController() const { return _controller.get(); }

    // "BaseLayer.Move" or "Move"; `normalizedTime` 0 is the start, 1 the end of one pass.
    void Play(std::string_view state, float normalizedTime = 0);
    // Whether that state (by either name) is the current one.
    bool IsPlaying(std::string_view state) const;
    // "<layer>.<state>", or empty before anything played.
    std::string GetCurrentStateName() const;
    // Passes completed plus the part of the current one.
    float GetNormalizedTime() const;
    // True once a clip that does not loop has reached its end.
    bool IsAtEnd() const { return _atEnd; }

    float GetSpeed() const { return _speed; }
    // Negative or non-finite speeds are refused with a warning.
    void SetSpeed(float speed);
    void SetTimeBase(TimeBase timeBase) { _timeBase = timeBase; }

    Event<const std::string&> OnAnimationEvent;

protected:
    void Created() override;

private:
    struct Binding {
        const ClipTrack* track = nullptr;
        WeakRef<GameObject> object;
        IOpacityTarget* opacity = nullptr;
        IColorTarget* color = nullptr;
        ISpriteTarget* sprite = nullptr;
        LifetimeToken targetAlive;
    };

    void Step();
    void Advance(double seconds);
    void Enter(const AnimatorState& state, double time);
    void Bind();
    void Sample();
    void Apply(const Binding& binding, float time);
    // Fires the events in the window; false when a handler changed the state or the
    // speed, with `stoppedAt` the time of that event.
    bool FireEvents(double from, double to, bool inclusive, double& stoppedAt);
    void Dispatch(const std::string& name);
    bool WarnOnce(const std::string& key);

    std::shared_ptr<const AnimatorController> _controller;
    const AnimatorState* _state = nullptr;
    std::shared_ptr<const AnimationClip> _clip;
    std::vector<Binding> _bindings;
    // Seconds into the state; keeps growing across the cycles of a looping clip.
    double _time = 0;
    std::int64_t _enteredFrame = -1;
    bool _fresh = false;
    bool _atEnd = false;
    bool _defaultEntered = false;
    float _speed = 1;
    TimeBase _timeBase = TimeBase::Game;
    // Changes whenever a state is entered or the speed changes; lets a step notice that
    // an event handler changed things under it.
    std::uint64_t _epoch = 0;
    std::set<std::string, std::less<>> _warned;
};

}
