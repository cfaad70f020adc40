/*
 * Runs timed property changes inside a world's Tweens phase. The functions in Tweens pack a start
 * reader and a value writer into a LeafState, and TweenAccess::Launch hands it to the world's
 * TweenRunner, whose shared pointer keeps it alive while handles hold weak ones. A step advances
 * the tween's clock, moves it with Goto and calls Finish once its span is used up. A tween that
 * joins a sequence is flagged nested: the runner lets go of it and the sequence's Goto moves it
 * from then on. Sequences must therefore be filled before their first step.
 */
#include "engine/anim/Tween.h"

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace Engine {

namespace Detail {

namespace {
// An exception is logged here so that one failing callback does not stop the rest of the step.
void RunGuarded(std::function<void()> callback, const char* what)
{
    if (!callback)
        return;
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Error(Str("tween ", what, " failed: ", error.what()));
    }
}

// Negative, infinite and NaN times become 0, which keeps spans finite.
float Clean(float seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
}

// One tween's clock and flags. Times are seconds of the tween's own time base; a member
// of a sequence is moved by the sequence instead of the runner.
struct TweenState {
    virtual ~TweenState() = default;

    float delay = 0;
    float duration = 0;
    Ease ease = DefaultEase;
    TimeBase timeBase = TimeBase::Game;
    std::function<void()> onComplete;
    // The owner's token comes first, then those from SetLink; one dead token is enough to end the
    // tween.
    std::vector<LifetimeToken> links;
    // Lets the runner skip the time step in the frame the tween was added.
    std::int64_t createdFrame = 0;
    double elapsed = 0;
    bool started = false;
    bool finished = false;
    bool killed = false;
    // Set when a sequence takes the tween over; its own elapsed and timeBase then go unread, as
    // the sequence supplies the time.
    bool nested = false;

    virtual float Span() const { return delay + duration; }
    virtual bool LinksAlive() const
    {
        return std::all_of(links.begin(), links.end(), [](const LifetimeToken& token) { return token.IsAlive(); });
    }
    // Also true before the first step and during the delay.
    bool IsRunning() const { return !finished && !killed; }

    // Brings the tween to `t` seconds after its own start (delay included).
    virtual void Goto(float t)
    {
        if (t < delay)
            return;
        // The start is read here and not at creation, so changes made to the target during the
        // delay are taken into account.
        if (!started) {
            started = true;
            Begin();
        }
        // A zero duration goes straight to the end and avoids dividing by zero.
        float progress = duration > 0 ? std::min((t - delay) / duration, 1.0f) : 1.0f;
        Apply(Evaluate(ease, progress));
    }
    virtual void Begin() { }
    virtual void Apply(float eased) { (void)eased; }

    // Ends it at its end value and runs the completion once.
    void Finish()
    {
        // Set before the callback runs, so a Complete or Kill from inside it cannot finish the
        // tween again. The exchange also empties the stored callback, so it can run only once.
        finished = true;
        RunGuarded(std::exchange(onComplete, nullptr), "completion");
    }
};

// A property tween: `begin` reads the start value, `apply` writes the eased value.
struct LeafState : TweenState {
    std::function<void()> begin;
    std::function<void(float)> apply;

    void Begin() override
    {
        // Empty for Float, which is given its start value.
        if (begin)
            begin();
    }
    void Apply(float eased) override { apply(eased); }
};

// Holds its entries sorted by start time. It has no value of its own to ease: Goto only passes
// local time on to members and fires callbacks.
struct SequenceState : TweenState {
    struct Entry {
        // Seconds after the sequence's own delay.
        float at = 0;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        // Used by callbacks only; members carry their own finished flag.
        bool fired = false;
    };
    std::vector<Entry> entries;
    // The end of the timeline as built, including intervals, which have no entry. MembersEnd is
    // still worked out afresh because a member's delay can change after it has joined.
    float length = 0;
    // Where Join places its tween; callbacks and intervals leave it alone.
    float lastStart = 0;

    float Span() const override { return delay + std::max(length, MembersEnd()); }
    float MembersEnd() const
    {
        float end = 0;
        for (const Entry& entry : entries)
            end = std::max(end, entry.at + (entry.tween ? entry.tween->Span() : 0));
        return end;
    }
    bool LinksAlive() const override
    {
        if (!TweenState::LinksAlive())
            return false;
        // One running member whose target is gone ends the whole sequence. Members that have
        // already ended no longer matter, so their targets may be destroyed.
        for (const Entry& entry : entries)
            if (entry.tween && entry.tween->IsRunning() && !entry.tween->LinksAlive())
                return false;
        return true;
    }
    void Add(Entry entry)
    {
        // upper_bound puts an entry after those with the same time, so equal times play in the
        // order they were added.
        auto at = std::upper_bound(
            entries.begin(), entries.end(), entry.at, [](float time, const Entry& other) { return time < other.at; });
        // Must come before the insert, which moves the entry's tween away.
        length = std::max(length, entry.at + (entry.tween ? entry.tween->Span() : 0));
        entries.insert(at, std::move(entry));
    }
    void Goto(float t) override
    {
        if (t < delay)
            return;
        // Set before any callback runs, so that one trying to add to this sequence is refused; the
        // entries cannot shift under the loop.
        started = true;
        float local = t - delay;
        // Members start in time order; one that runs longer keeps being moved.
        for (std::size_t i = 0; i < entries.size() && !killed && !finished; ++i) {
            Entry& entry = entries[i];
            // Entries are sorted, so the later ones are not due either.
            if (local < entry.at)
                break;
            if (entry.callback || !entry.tween) {
                if (!entry.fired) {
                    // Marked first, because a callback may complete the sequence, which enters
                    // Goto again and would otherwise repeat it.
                    entry.fired = true;
                    RunGuarded(entry.callback, "sequence callback");
                }
                continue;
            }
            TweenState& member = *entry.tween;
            // A killed member is passed over, but its time on the line stays reserved.
            if (!member.IsRunning())
                continue;
            float span = member.Span();
            // Clamped to the member's span: a member at 0.5 lasting 0.5, reached at local time
            // 1.2, goes to 0.5 and not 0.7, then finishes.
            member.Goto(std::min(local - entry.at, span));
            // Asked again because the member's own apply function may have killed it.
            if (local - entry.at >= span && member.IsRunning())
                member.Finish();
        }
    }
};

// Steps the tweens of one world in its Tweens phase.
class TweenRunner {
public:
    // The subscription captures this, so the runner must stay at one address.
    explicit TweenRunner(World& world)
        : _world(world)
    {
        _phase = world.OnPhase(FramePhase::Tweens).Add([this] { Step(); });
    }

    void Add(std::shared_ptr<TweenState> tween)
    {
        tween->createdFrame = _world.GetTime().GetFrameCount();
        _tweens.push_back(std::move(tween));
    }
    std::size_t Count() const
    {
        // Ended and nested tweens remain in the list until the next step removes them, so they are
        // filtered out here.
        return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(),
            [](const auto& tween) { return tween->IsRunning() && !tween->nested && tween->LinksAlive(); }));
    }

private:
    void Step()
    {
        const Time& time = _world.GetTime();
        // Callbacks may launch tweens and so grow the list. The copy keeps iteration valid and the
        // states alive; tweens launched during the step wait for the next one.
        auto snapshot = _tweens;
        for (const auto& tween : snapshot) {
            // Checked at each turn because an earlier tween in this step may have killed this one
            // or put it in a sequence.
            if (!tween->IsRunning() || tween->nested)
                continue;
            // Must precede Goto, since the apply functions hold raw pointers to their targets.
            if (!tween->LinksAlive()) {
                tween->killed = true;
                continue;
            }
            // A tween added in frame 10 before this phase is placed at time 0 in frame 10 and
            // first advances in frame 11.
            if (tween->createdFrame != time.GetFrameCount())
                tween->elapsed += tween->timeBase == TimeBase::Real ? time.GetRealDeltaTime() : time.GetDeltaTime();
            float span = tween->Span();
            // Clamped so that a long frame lands on the end and not past it.
            tween->Goto(static_cast<float>(std::min<double>(tween->elapsed, span)));
            if (tween->IsRunning() && tween->elapsed >= span)
                tween->Finish();
        }
        // Drops the runner's share. A nested tween lives on through its sequence's entry; for the
        // others, handles usually expire here.
        std::erase_if(_tweens, [](const auto& tween) { return !tween->IsRunning() || tween->nested; });
    }

    World& _world;
    std::vector<std::shared_ptr<TweenState>> _tweens;
    Subscription _phase;
};

namespace {
// The world's runner, one of its services, made on first use.
TweenRunner& RunnerFor(World& world)
{
    return world.GetServices().GetOrMake<TweenRunner>([&world] { return std::make_unique<TweenRunner>(world); });
}
}

struct TweenAccess {
    static Tween Launch(const TweenOwner& owner, std::shared_ptr<TweenState> state)
    {
        state->links.push_back(owner.token);
        // Made before the state is moved away. The handle owns nothing; the runner's share keeps
        // the tween alive.
        Tween handle(state);
        if (owner.world)
            RunnerFor(*owner.world).Add(std::move(state));
        return handle;
    }
    static Sequence LaunchSequence(const TweenOwner& owner)
    {
        auto state = std::make_shared<SequenceState>();
        state->ease = Ease::Linear;
        Sequence sequence(state);
        Launch(owner, state);
        return sequence;
    }
    // Sequence's methods need this for the tweens they are given, as a derived class cannot reach
    // a protected member through a plain Tween.
    static std::shared_ptr<TweenState> Lock(const Tween& tween) { return tween._state.lock(); }
};

}

using Detail::LeafState;
using Detail::TweenAccess;

TweenOwner::TweenOwner(const GameObject& object)
    : world(&object.GetWorld())
    , token(object.GetLifetime().Token())
{
}

TweenOwner::TweenOwner(const Component& component)
    : world(&component.GetWorld())
    , token(component.GetLifetime().Token())
{
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto state = Configurable("SetEase"))
        state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // Measured from the tween's start even when it is already running, since elapsed is kept.
    if (auto state = Configurable("SetDelay"))
        state->delay = Detail::Clean(seconds);
    return *this;
}

Tween& Tween::SetTimeBase(TimeBase timeBase)
{
    if (auto state = Configurable("SetTimeBase"))
        state->timeBase = timeBase;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> onComplete)
{
    // Replaces an earlier completion.
    if (auto state = Configurable("OnComplete"))
        state->onComplete = std::move(onComplete);
    return *this;
}

Tween& Tween::SetLink(LifetimeToken owner)
{
    if (auto state = Configurable("SetLink"))
        state->links.push_back(std::move(owner));
    return *this;
}

std::shared_ptr<Detail::TweenState> Tween::Configurable(const char* what) const
{
    auto state = _state.lock();
    if (state && state->IsRunning())
        return state;
    // A default handle was never a tween; one that was has ended, and setting it up now
    // would be lost (a completion that never runs).
    const std::weak_ptr<Detail::TweenState> none;
    // Two empty weak pointers order equally, so a default handle passes in silence. An expired one
    // still refers to its old control block and orders differently, which tells the two apart.
    if (_state.owner_before(none) || none.owner_before(_state))
        TURNUP_MISUSE(Str("Tween::", what, ": the tween has ended (completed, killed or its target destroyed)"));
    return nullptr;
}

void Tween::Kill()
{
    // Only sets the flag; the runner removes the state at the end of its next step, and a sequence
    // skips it.
    if (auto state = _state.lock())
        state->killed = true;
}

void Tween::Complete()
{
    auto state = _state.lock();
    if (!state || !state->IsRunning())
        return;
    if (state->nested) {
        TURNUP_MISUSE("Tween::Complete: the tween belongs to a sequence; complete the sequence instead");
        return;
    }
    if (!state->LinksAlive()) {
        state->killed = true;
        return;
    }
    // The span includes the delay, so this also works on a tween still waiting: with delay 1 and
    // duration 2 it goes to 3, reads the start value and writes the end value.
    state->Goto(state->Span());
    // A callback run by Goto may have killed or completed it already.
    if (state->IsRunning())
        state->Finish();
}

bool Tween::IsActive() const
{
    auto state = _state.lock();
    return state && state->IsRunning() && state->LinksAlive();
}

float Tween::GetSpan() const
{
    auto state = _state.lock();
    return state ? state->Span() : 0;
}

Sequence::Sequence(const std::shared_ptr<Detail::SequenceState>& state)
    : Tween(state)
{
}

Sequence& Sequence::Add(float at, Tween tween, bool joined)
{
    auto self = std::static_pointer_cast<Detail::SequenceState>(TweenAccess::Lock(*this));
    auto member = TweenAccess::Lock(tween);
    // If either side is gone nothing changes, and a surviving tween goes on by itself.
    if (!self || !member)
        return *this;
    // Joining itself would make the state own itself and send Span into endless recursion.
    if (self->started || member->started || member->nested || member.get() == self.get()) {
        TURNUP_MISUSE("Sequence: a tween can join one sequence, before either has started; left on its own");
        return *this;
    }
    member->nested = true;
    // A joined tween ignores `at` and leaves the start unchanged, so several Joins in a row line
    // up with the same tween.
    self->lastStart = joined ? self->lastStart : at;
    self->Add({ .at = self->lastStart, .tween = std::move(member), .callback = {}, .fired = false });
    return *this;
}

Sequence& Sequence::Append(Tween tween)
{
    auto self = std::static_pointer_cast<Detail::SequenceState>(TweenAccess::Lock(*this));
    // After a one-second tween and an interval of 0.5 the next one starts at 1.5.
    return Add(self ? std::max(self->length, self->MembersEnd()) : 0, std::move(tween), false);
}

Sequence& Sequence::Join(Tween tween)
{
    return Add(0, std::move(tween), true);
}

Sequence& Sequence::Insert(float at, Tween tween)
{
    // Reaching past the current end moves the end, so a later Append follows the inserted tween.
    return Add(Detail::Clean(at), std::move(tween), false);
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto self = std::static_pointer_cast<Detail::SequenceState>(TweenAccess::Lock(*this)))
        self->length = std::max(self->length, self->MembersEnd()) + Detail::Clean(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    auto self = std::static_pointer_cast<Detail::SequenceState>(TweenAccess::Lock(*this));
    if (!self)
        return *this;
    if (self->started) {
        TURNUP_MISUSE("Sequence: callbacks are added before the sequence starts; ignored");
        return *this;
    }
    // Sorted behind members that end at this moment, so their completions run before the callback.
    self->Add({ .at = std::max(self->length, self->MembersEnd()),
        .tween = nullptr,
        .callback = std::move(callback),
        .fired = false });
    return *this;
}

namespace Tweens {

namespace {
Vector3 Lerp(Vector3 from, Vector3 to, float t)
{
    // from + (to - from) can miss `to` by a rounding error, so the end is returned as given.
    // Values of t outside 0..1 extrapolate, which overshooting curves rely on.
    return t == 1 ? to : from + (to - from) * t;
}
float Lerp(float from, float to, float t)
{
    return t == 1 ? to : from + (to - from) * t;
}
float Length(Vector3 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Tween Launch(const TweenOwner& owner, float duration, std::function<void()> begin, std::function<void(float)> apply)
{
    auto state = std::make_shared<LeafState>();
    state->duration = Detail::Clean(duration);
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    return TweenAccess::Launch(owner, std::move(state));
}

Vector3 PositionIn(const Transform& transform, Space space)
{
    return space == Space::Local ? transform.GetLocalPosition() : transform.GetPosition();
}

void SetPositionIn(Transform& transform, Space space, Vector3 position)
{
    if (space == Space::Local)
        transform.SetLocalPosition(position);
    else
        transform.SetPosition(position);
}
}

Tween Move(GameObject& object, Vector3 to, float duration, Space space)
{
    return Path(object, { to }, duration, space);
}

Tween Path(GameObject& object, std::vector<Vector3> waypoints, float duration, Space space)
{
    struct Route {
        std::vector<Vector3> points; // the start, then the waypoints
        std::vector<float> ends; // distance along the route at the end of each segment
    };
    // Shared because begin fills it and apply reads it, and the two are stored as separate
    // function objects.
    auto route = std::make_shared<Route>();
    Transform* transform = &object.GetTransform();
    auto begin = [route, transform, space, waypoints = std::move(waypoints)] {
        route->points = { PositionIn(*transform, space) };
        route->points.insert(route->points.end(), waypoints.begin(), waypoints.end());
        float total = 0;
        // From (0,0,0) through (3,0,0) and (3,1,0) the ends are 3 and 4.
        for (std::size_t i = 1; i < route->points.size(); ++i)
            route->ends.push_back(total += Length(route->points[i] - route->points[i - 1]));
    };
    auto apply = [route, transform, space](float eased) {
        const auto& points = route->points;
        // Without waypoints only the start is present and the object stays put.
        if (points.size() < 2)
            return;
        float total = route->ends.back();
        // A route of zero length has no segment to measure along; the last waypoint is written
        // exactly.
        if (eased == 1 || total <= 0) {
            SetPositionIn(*transform, space, eased == 1 ? points.back() : points.front());
            return;
        }
        // Overshooting curves run on past the ends along the first and last segments.
        float distance = eased * total;
        std::size_t segment = 0;
        // With ends 3 and 4 and eased 0.875, distance is 3.5: segment 1, start 3, length 1, t 0.5.
        // The search stops at the last segment even when distance exceeds the total.
        while (segment + 1 < route->ends.size() && distance > route->ends[segment])
            ++segment;
        float start = segment == 0 ? 0 : route->ends[segment - 1];
        float length = route->ends[segment] - start;
        // Repeated points give a segment of zero length, which must not be divided by.
        float t = length > 0 ? (distance - start) / length : 1;
        SetPositionIn(*transform, space, points[segment] + (points[segment + 1] - points[segment]) * t);
    };
    return Launch(object, duration, std::move(begin), std::move(apply));
}

Tween Rotate(GameObject& object, float degrees, float duration)
{
    auto from = std::make_shared<float>(0);
    auto turn = std::make_shared<float>(0);
    Transform* transform = &object.GetTransform();
    // remainder brings the turn into -180..180: from 350 to 10 is -340, which becomes +20.
    auto begin = [=] {
        *from = transform->GetLocalRotation();
        *turn = std::remainder(degrees - *from, 360.0f);
    };
    // The last step writes `degrees` itself, so that turn ends at 10 and not 370.
    auto apply = [=](float eased) { transform->SetLocalRotation(eased == 1 ? degrees : *from + *turn * eased); };
    return Launch(object, duration, std::move(begin), std::move(apply));
}

Tween Scale(GameObject& object, Vector3 to, float duration)
{
    auto from = std::make_shared<Vector3>();
    Transform* transform = &object.GetTransform();
    return Launch(
        object, duration, [=] { *from = transform->GetLocalScale(); },
        [=](float eased) { transform->SetLocalScale(Lerp(*from, to, eased)); });
}

Tween Fade(IOpacityTarget& target, const TweenOwner& owner, float alpha, float duration)
{
    auto from = std::make_shared<float>(0);
    // Held as a raw pointer while only the owner's life is checked, so the target must last as
    // long as the owner or a linked life.
    IOpacityTarget* opacity = &target;
    return Launch(
        owner, duration, [=] { *from = opacity->GetAlpha(); },
        [=](float eased) { opacity->SetAlpha(Lerp(*from, alpha, eased)); });
}

Tween Tint(IColorTarget& target, const TweenOwner& owner, Color color, float duration)
{
    auto from = std::make_shared<Color>();
    IColorTarget* tinted = &target;
    // The end colour is written as given, without blending.
    return Launch(
        owner, duration, [=] { *from = tinted->GetColor(); },
        [=](float eased) { tinted->SetColor(eased == 1 ? color : Lerp(*from, color, eased)); });
}

Tween Float(const TweenOwner& owner, float from, float to, float duration, std::function<void(float)> apply)
{
    // An empty `apply` is allowed: the tween then acts as a plain timer that still completes.
    return Launch(owner, duration, nullptr, [=, apply = std::move(apply)](float eased) {
        if (apply)
            apply(Lerp(from, to, eased));
    });
}

Sequence NewSequence(const TweenOwner& owner)
{
    // It is with the runner from this moment, and while empty its span is 0, so it would complete
    // on its first step; fill it before then.
    return TweenAccess::LaunchSequence(owner);
}

std::size_t CountActive(World& world)
{
    // Creates the runner if the world has none yet.
    return Detail::RunnerFor(world).Count();
}

}

}
