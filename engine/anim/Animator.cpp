/*
 * Moves the current state's clip forward once per frame, writes its values to the bound objects
 * and components, and fires the events it passes. Step picks the frame's delta; Advance then works
 * in rounds that move the time, sample, fire events and follow an ended state to its next one.
 * Event handlers may call Play, SetSpeed or SetController in the middle of this, and a change they
 * make raises `_epoch`, which FireEvents compares after each event. `_state` points into
 * `_controller` and the bindings into the tracks of `_clip`, so these have to be replaced
 * together.
 */
#include "engine/anim/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PropertyTargets.h"
#include "engine/World.h"
#include "engine/anim/AnimationEventReceiver.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine {

namespace {
// Clip times are authored as floats and frames add up in steps that are not exact in
// binary; a mark this close to the frame's time counts as reached.
constexpr double Epsilon = 1e-5;
// Event handlers and end transitions may chain states; past this the rest waits a frame.
constexpr int MaxStatesPerStep = 16;
// A step that covers more cycles of a short loop fires the events of the last ones only.
constexpr long MaxCyclesPerStep = 64;

// Bindings hold plain interface pointers; this token tells Apply whether the component behind one
// still exists. A null target passes through the cast as null and gives a default token.
template <class T> LifetimeToken TokenOf(T* target)
{
    auto* component = dynamic_cast<Component*>(target);
    return component ? component->GetLifetime().Token() : LifetimeToken();
}
}

Animator::Animator(std::string controllerName)
{
    SetController(controllerName);
}

void Animator::Created()
{
    GetWorld().OnPhase(FramePhase::Animators).Add(GetLifetime().Token(), [this] { Step(); });
}

void Animator::SetController(const std::string& name)
{
    // The library reports a missing or bad file once, naming it.
    SetController(AnimationLibrary::Controller(name));
}

// `_state` points into the old controller and must go with it. Clearing `_defaultEntered` lets the
// next Step play the new default state, and the new epoch stops a step that is running when a
// handler calls this. The speed and the record of given warnings stay.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    _controller = std::move(controller);
    _state = nullptr;
    _clip.reset();
    _bindings.clear();
    _time = 0;
    _atEnd = false;
    _defaultEntered = false;
    ++_epoch;
}

void Animator::Play(std::string_view name, float normalizedTime)
{
    const AnimatorState* state = _controller ? _controller->Find(name) : nullptr;
    if (!state) {
        if (WarnOnce(Str("state:", name)))
            Log::Warning(Str(GetGameObject().GetName(), ": Animator: no state '", name, "'",
                _controller ? Str(" in the controller '", _controller->GetName(), "'") : " (no controller)",
                "; nothing played"));
        return;
    }
    if (!state->clip)
        return; // The clip's file was reported, with the fault, when the controller loaded.
    _defaultEntered = true;
    // For a clip of 0.4 s, 0.5 starts at 0.2 s. A looping clip may start at 2.5, which is 1.0 s
    // with two passes counted as done; Enter caps other clips at their end.
    float start = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    Enter(*state, static_cast<double>(start) * state->clip->GetLength());
}

bool Animator::IsPlaying(std::string_view state) const
{
    return _state && _controller && _controller->Find(state) == _state;
}

std::string Animator::GetCurrentStateName() const
{
    return _state && _controller ? _controller->FullName(*_state) : std::string();
}

float Animator::GetNormalizedTime() const
{
    if (!_clip)
        return 0;
    double length = _clip->GetLength();
    return static_cast<float>(length > 0 ? _time / length : 1.0);
}

void Animator::SetSpeed(float speed)
{
    if (!std::isfinite(speed) || speed < 0) {
        Log::Warning(
            Str(GetGameObject().GetName(), ": Animator::SetSpeed: expected 0 or more, got ", speed, "; kept ", _speed));
        return;
    }
    // Setting the same speed again leaves the epoch alone, so it does not interrupt a running
    // step.
    if (speed != _speed) {
        _speed = speed;
        ++_epoch;
    }
}

// Needs a state of the current controller whose clip is loaded. `_fresh` makes the next round
// sample even without moving and include events exactly at the start time. The frame number makes
// Step use a delta of 0 in this same frame. Bind reads the tracks of `_clip`, so it comes after
// that is set.
void Animator::Enter(const AnimatorState& state, double time)
{
    _state = &state;
    _clip = state.clip;
    _time = std::min(time, _clip->IsLooping() ? time : static_cast<double>(_clip->GetLength()));
    _fresh = true;
    _atEnd = false;
    _enteredFrame = GetWorld().GetTime().GetFrameCount();
    ++_epoch;
    Bind();
}

void Animator::Step()
{
    if (!IsActiveAndEnabled() || !_controller)
        return;
    // A handler may replace the controller during the step; this copy keeps alive the states that
    // Advance still points to.
    auto keep = _controller;
    if (!_state && !_defaultEntered) {
        // Set before playing, so that a default state that cannot play is not tried again in every
        // frame.
        _defaultEntered = true;
        if (!_controller->GetDefaultState().empty())
            Play(_controller->GetDefaultState());
    }
    if (!_state)
        return;
    const Time& time = GetWorld().GetTime();
    double delta = 0;
    if (_enteredFrame != time.GetFrameCount())
        delta = _timeBase == TimeBase::Real ? time.GetRealDeltaTime() : time.GetDeltaTime();
    Advance(delta);
}

void Animator::Advance(double delta)
{
    for (int round = 0; round < MaxStatesPerStep; ++round) {
        if (!_state || !_clip || !IsActiveAndEnabled())
            return;
        auto clip = _clip;
        double rate = static_cast<double>(_speed) * _state->speed;
        double length = clip->GetLength();
        double from = _time;
        // Not capped, so that the time past a mark can be measured. With length 0.3, from 0.2,
        // delta 0.1 and rate 2, `reach` is 0.4 and `to` becomes 0.3; the 0.1 clip seconds left
        // over are divided by the rate, which gives the next state 0.05 s.
        double reach = from + delta * rate;
        double to = reach;
        bool endsNow = false;
        if (!clip->IsLooping() && to + Epsilon >= length) {
            // True only until `_atEnd` is set; later frames stay at the length and do not follow
            // `next` again.
            endsNow = !_atEnd;
            to = length;
        }
        bool inclusive = _fresh;
        bool moved = _fresh || to != from;
        _fresh = false;
        _time = to;
        // Done before the events, so handlers find the values and the normalized time of the
        // move's end. A paused or finished state skips this and does not write its values again.
        if (moved)
            Sample();
        // The part of the frame after a mark or the end belongs to what comes next.
        auto spareAfter = [&](double time) { return rate > 0 ? std::max(0.0, (reach - time) / rate) : 0.0; };
        double stoppedAt = to;
        const AnimatorState* state = _state;
        // Say a move from 0 to 0.2 at speed 1 meets an event at 0.05 whose handler sets speed 2.
        // The spare time is 0.15 s, measured at the old rate, and the next round goes from 0.05 to
        // 0.35.
        if (!FireEvents(from, to, inclusive, stoppedAt)) {
            // A handler played a state, changed the speed or removed the object.
            delta = spareAfter(stoppedAt);
            if (_state == state && !_fresh && IsActiveAndEnabled()) {
                // Same state at another speed: go on from the mark, not from the frame's end.
                _time = stoppedAt;
                Sample();
            }
            continue;
        }
        if (!endsNow)
            return;
        // Set only after the events at the end have run without interruption. If a handler changes
        // the speed there, the next round sees the end again and the transition is not lost.
        _atEnd = true;
        const AnimatorState* next = _state->next.empty() ? nullptr : _controller->Find(_state->next);
        if (!next || !next->clip)
            return;
        Enter(*next, 0);
        delta = spareAfter(length);
    }
    if (WarnOnce("chain"))
        Log::Warning(Str(GetGameObject().GetName(),
            ": Animator: states kept changing within one frame; the rest waits for the next"));
}

bool Animator::FireEvents(double from, double to, bool inclusive, double& stoppedAt)
{
    // Holds on to the clip, and so to its event list, while handlers may replace `_clip`.
    auto clip = _clip;
    const auto& events = clip->GetEvents();
    if (events.empty())
        return true;
    std::uint64_t epoch = _epoch;
    // Neighbouring moves share a boundary, and using the same tolerance on both sides makes a mark
    // fire in just one of them. An event at 0.3 fires when a move ends at 0.299995, and the next
    // move, starting there, skips it.
    auto inWindow
        = [&](double t) { return (inclusive ? t + Epsilon >= from : t > from + Epsilon) && t <= to + Epsilon; };
    auto fire = [&](const ClipEvent& event, double time) {
        Dispatch(event.name);
        stoppedAt = time;
        return epoch == _epoch && IsActiveAndEnabled();
    };
    double length = clip->GetLength();
    if (!clip->IsLooping()) {
        for (const ClipEvent& event : events)
            if (inWindow(event.time) && !fire(event, event.time))
                return false;
        return true;
    }
    // With length 0.4 and a move from 0.3 to 0.9, cycles 0 to 2 are searched, and an event at 0.1
    // fires at 0.5 and 0.9. Subtracting the tolerance lets a start on a cycle's edge include the
    // end event of the cycle before; at time 0 that would give cycle -1, hence the max.
    long first = std::max(0L, static_cast<long>(std::floor((from - Epsilon) / length)));
    long last = static_cast<long>(std::floor((to + Epsilon) / length));
    first = std::max(first, last - MaxCyclesPerStep);
    for (long cycle = first; cycle <= last; ++cycle)
        for (const ClipEvent& event : events) {
            double time = static_cast<double>(cycle) * length + event.time;
            if (inWindow(time) && !fire(event, time))
                return false;
        }
    return true;
}

// The remaining receivers still get the event after one has taken it, thrown a standard exception
// or played another state; the loop ends early only when the object is destroyed.
void Animator::Dispatch(const std::string& name)
{
    bool taken = false;
    auto guarded = [&](auto&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            Log::Error(Str(GetGameObject().GetName(), ": animation event '", name, "' failed: ", error.what()));
        }
    };
    for (IAnimationEventReceiver* receiver : GetGameObject().GetComponents<IAnimationEventReceiver>()) {
        if (GetGameObject().IsDestroyed())
            return;
        // The call stands before `|| taken` so that it is not skipped once another receiver took
        // the event.
        guarded([&] { taken = receiver->ReceiveAnimationEvent(name) || taken; });
    }
    if (OnAnimationEvent.HasListeners()) {
        taken = true;
        guarded([&] { OnAnimationEvent.Emit(name); });
    }
    if (!taken && WarnOnce(Str("event:", name)))
        Log::Warning(Str(GetGameObject().GetName(), ": animation event '", name, "' of the state '",
            GetCurrentStateName(), "' has no receiver on the object"));
}

// Targets are looked up once per entered state, so a child or component added later is found only
// when a state is entered again. A track without its target is left out and the others still play.
void Animator::Bind()
{
    _bindings.clear();
    for (const ClipTrack& track : _clip->GetTracks()) {
        GameObject* object = track.path.empty() ? &GetGameObject() : GetGameObject().FindChild(track.path);
        std::string where = track.path.empty() ? GetGameObject().GetName() : track.path;
        if (!object) {
            if (WarnOnce(Str("path:", track.path)))
                Log::Warning(Str(GetGameObject().GetName(), ": the clip '", _clip->GetName(), "' animates '",
                    track.path, "', which is not a child of the object; track ignored"));
            continue;
        }
        Binding binding { &track, RefTo(*object), nullptr, nullptr, nullptr, {} };
        const char* missing = nullptr;
        switch (track.property) {
        case ClipProperty::Opacity:
            binding.opacity = object->GetComponent<IOpacityTarget>();
            binding.targetAlive = TokenOf(binding.opacity);
            missing = binding.opacity ? nullptr : "an opacity";
            break;
        case ClipProperty::Color:
            binding.color = object->GetComponent<IColorTarget>();
            binding.targetAlive = TokenOf(binding.color);
            missing = binding.color ? nullptr : "a colour";
            break;
        case ClipProperty::Sprite:
            binding.sprite = object->GetComponent<ISpriteTarget>();
            binding.targetAlive = TokenOf(binding.sprite);
            missing = binding.sprite ? nullptr : "a sprite";
            break;
        default:
            break;
        }
        if (missing) {
            if (WarnOnce(Str("target:", track.path, ":", NameOf(track.property))))
                Log::Warning(Str(GetGameObject().GetName(), ": the clip '", _clip->GetName(), "' animates the ",
                    NameOf(track.property), " of '", where, "', which has no component with ", missing,
                    "; track ignored"));
            continue;
        }
        _bindings.push_back(binding);
    }
}

void Animator::Sample()
{
    double length = _clip->GetLength();
    // At 1.0 s a looping 0.4 s clip is sampled at 0.2 s, while a clip that does not loop stays on
    // its last keys. Narrowing to float comes after the wrap, which keeps precision when a loop
    // has run for long.
    double local = _clip->IsLooping() && length > 0 ? std::fmod(_time, length) : std::min(_time, length);
    for (const Binding& binding : _bindings)
        Apply(binding, static_cast<float>(local));
}

void Animator::Apply(const Binding& binding, float time)
{
    GameObject* object = binding.object.Get();
    if (!object)
        return;
    const ClipTrack& track = *binding.track;
    if (track.property == ClipProperty::Sprite) {
        if (binding.targetAlive.IsAlive())
            binding.sprite->SetSpriteName(track.SampleSprite(time));
        return;
    }
    auto v = track.SampleNumbers(time);
    Transform& transform = object->GetTransform();
    // Read anew for each track, so that scale.x and scale.y tracks on one object build on each
    // other and the axes without a track keep their values.
    Vector3 position = transform.GetLocalPosition();
    Vector3 scale = transform.GetLocalScale();
    switch (track.property) {
    case ClipProperty::Position:
        transform.SetLocalPosition({ v[0], v[1], v[2] });
        break;
    case ClipProperty::PositionX:
        transform.SetLocalPosition({ v[0], position.y, position.z });
        break;
    case ClipProperty::PositionY:
        transform.SetLocalPosition({ position.x, v[0], position.z });
        break;
    case ClipProperty::PositionZ:
        transform.SetLocalPosition({ position.x, position.y, v[0] });
        break;
    case ClipProperty::Scale:
        transform.SetLocalScale({ v[0], v[1], v[2] });
        break;
    case ClipProperty::ScaleX:
        transform.SetLocalScale({ v[0], scale.y, scale.z });
        break;
    case ClipProperty::ScaleY:
        transform.SetLocalScale({ scale.x, v[0], scale.z });
        break;
    case ClipProperty::ScaleZ:
        transform.SetLocalScale({ scale.x, scale.y, v[0] });
        break;
    case ClipProperty::Rotation:
        transform.SetLocalRotation(v[0]);
        break;
    case ClipProperty::Opacity:
        if (binding.targetAlive.IsAlive())
            binding.opacity->SetAlpha(v[0]);
        break;
    case ClipProperty::Color:
        if (binding.targetAlive.IsAlive())
            binding.color->SetColor({ v[0], v[1], v[2], v[3] });
        break;
    case ClipProperty::Active:
        object->SetActive(v[0] > 0.5f);
        break;
    case ClipProperty::Sprite:
        break;
    }
}

bool Animator::WarnOnce(const std::string& key)
{
    // insert tells whether the key was new. Prefixes such as "state:" and "event:" keep equal
    // names of different kinds apart.
    return _warned.insert(key).second;
}

}
