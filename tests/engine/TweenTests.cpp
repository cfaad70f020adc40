/*
 * Drives tweens, sequences and ease curves through headless worlds, a fixed frame at a time, and
 * compares the outcome with times worked out by hand. A tween is made on an object, set up by
 * chained calls, and advances as the driver steps the world; its callbacks write to a local
 * counter, flag or log that the test reads afterwards. The fixture gives a test one host and one
 * object, while tests that go through several time scales or frame lengths build a fresh host for
 * each. The misuse checks need tweens in a certain state, so the frames stepped before them
 * matter.
 */
#include "engine/anim/Tween.h"

#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "tests/engine/helpers/Misuse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Tween;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;

// Frames of a quarter second keep the sums exact.
constexpr float Step = 0.25f;

// Something with an opacity and a colour, as images are.
class Swatch : public Engine::Component, public Engine::IOpacityTarget, public Engine::IColorTarget {
public:
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    Engine::Color GetColor() const override { return color; }
    void SetColor(Engine::Color value) override { color = value; }
    // Alpha and colour share this one field, so a fade and a tint on the same swatch write the
    // same `a`, and one starts from what the other left.
    Engine::Color color;
};

struct TweenTest : ::testing::Test {
    // Declared before `object`, which is created in this host's world; members are initialised in
    // this order.
    Engine::Headless host { Step };
    Engine::GameObject& object = host.world.CreateObject("Card");

    float X() const { return object.GetTransform().GetPosition().x; }
    // The frame (1-based) in which `done` became true, or nothing within `frames`.
    std::optional<int> FrameWhen(const bool& done, int frames = 40)
    {
        for (int frame = 1; frame <= frames; ++frame) {
            host.driver.Step();
            if (done)
                return frame;
        }
        return std::nullopt;
    }
};

// Made between frames at game time 0; each frame adds a quarter second of real time.
struct TimingCase {
    const char* name;
    float duration;
    float delay;
    Engine::TimeBase timeBase;
    float timeScale;
    // Empty when the tween must not complete at all within the frames the test runs.
    std::optional<int> completesInFrame;
};
// The frame is (delay + duration) divided by the clock time of one frame. With the delay that is
// 1.5 / 0.25 = 6; at half speed a frame is worth 0.125 s of game time, so 1 / 0.125 = 8. A zero
// length still needs one step, hence frame 1 and not 0.
const TimingCase TimingCases[] = {
    { "one second", 1.0f, 0, Engine::TimeBase::Game, 1, 4 },
    { "delay comes first", 1.0f, 0.5f, Engine::TimeBase::Game, 1, 6 },
    { "zero length", 0, 0, Engine::TimeBase::Game, 1, 1 },
    { "zero length after a delay", 0, 0.5f, Engine::TimeBase::Game, 1, 2 },
    { "negative length counts as zero", -3, 0, Engine::TimeBase::Game, 1, 1 },
    { "game time at half speed", 1.0f, 0, Engine::TimeBase::Game, 0.5f, 8 },
    { "game time paused", 1.0f, 0, Engine::TimeBase::Game, 0, std::nullopt },
    { "real time ignores the scale", 1.0f, 0, Engine::TimeBase::Real, 0.5f, 4 },
    { "real time runs while paused", 1.0f, 0, Engine::TimeBase::Real, 0, 4 },
};

TEST_F(TweenTest, CompletesOnceAtItsTimeOnItsClock)
{
    for (const auto& c : TimingCases) {
        SCOPED_TRACE(c.name);
        // The time scale and the elapsed time belong to the world, so a new host keeps one row
        // from affecting the next.
        Engine::Headless fresh { Step };
        Engine::GameObject& card = fresh.world.CreateObject("Card");
        fresh.world.GetTime().SetTimeScale(c.timeScale);
        int completions = 0;
        std::optional<int> frameDone;
        Tweens::Move(card, { 4, 0, 0 }, c.duration)
            .SetDelay(c.delay)
            .SetTimeBase(c.timeBase)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([&] { ++completions; });
        // Twenty frames go well past the latest expected end, frame 8, so a second completion
        // would be counted and a paused tween has ample time to go wrong.
        for (int frame = 1; frame <= 20; ++frame) {
            fresh.driver.Step();
            // Checked right after the step whose callback raised the count, so the end position
            // must already be in place in the frame that reports completion. Only the first such
            // frame is kept.
            if (completions && !frameDone) {
                frameDone = frame;
                EXPECT_EQ(card.GetTransform().GetPosition(), (Vector3 { 4, 0, 0 }));
            }
        }
        EXPECT_EQ(frameDone, c.completesInFrame);
        EXPECT_EQ(completions, c.completesInFrame ? 1 : 0);
    }
}

TEST_F(TweenTest, MovesLinearlyAndStartsFromWhereTheObjectIsWhenTheDelayEnds)
{
    Tweens::Move(object, { 4, 0, 0 }, 1.0f).SetEase(Engine::Ease::Linear).SetDelay(0.5f);
    host.driver.Step(1);
    object.GetTransform().SetPosition({ 2, 0, 0 }); // moved by someone else during the delay
    host.driver.Step(1); // 0.5 s: starts here
    EXPECT_FLOAT_EQ(X(), 2);
    // Two more frames are half of the one-second move from 2 to 4, so x is 3. A start captured
    // when the tween was made would give 2 here, halfway from 0.
    host.driver.Step(2);
    EXPECT_FLOAT_EQ(X(), 3);
}

// A tween made in an update starts in the same frame without advancing, so its time is
// counted from that frame; chained zero-length tweens each finish in one frame.
TEST_F(TweenTest, ZeroLengthTweensCompleteOnTheirFirstStepWhereverTheyAreMade)
{
    std::vector<std::string> log;
    host.world.OnPhase(Engine::FramePhase::Tick).Add(object.GetLifetime().Token(), [&] {
        // The hook runs in every frame; without this guard each one would start another chain.
        // Frame 2 is used so that the count differs from the number of frames a new tween has
        // lived.
        if (host.world.GetTime().GetFrameCount() != 2)
            return;
        // The Tweens phase comes after Tick, so this move is stepped later in the same frame and
        // logs 2. Its callback runs during that phase, and the scale it makes is stepped in the
        // next frame and logs 3.
        Tweens::Move(object, { 1, 0, 0 }, 0).OnComplete([&] {
            log.push_back("first @" + std::to_string(host.world.GetTime().GetFrameCount()));
            Tweens::Scale(object, { 2, 2, 2 }, 0).OnComplete([&] {
                log.push_back("second @" + std::to_string(host.world.GetTime().GetFrameCount()));
            });
        });
    });
    host.driver.Step(4);
    EXPECT_EQ(log, (std::vector<std::string> { "first @2", "second @3" }));
    EXPECT_EQ(object.GetTransform().GetLocalScale(), (Vector3 { 2, 2, 2 }));
}

struct KillCase {
    const char* name;
    // The delay takes the first frame and the move the next four. After 1 frame x is still 0,
    // after 3 it has moved for 0.5 s and is at 2, and after 8 the tween has long ended.
    int framesBefore;
    bool complete; // Complete() rather than Kill()
    float expectedX;
    int expectedCompletions;
};
// One second to x = 4, linear, after a delay of a quarter second.
const KillCase KillCases[] = {
    { "kill during the delay", 1, false, 0, 0 },
    { "kill halfway stays there", 3, false, 2, 0 },
    { "complete halfway jumps to the end", 3, true, 4, 1 },
    { "complete during the delay", 1, true, 4, 1 },
    { "kill after the end changes nothing", 8, false, 4, 1 },
    { "complete after the end runs nothing again", 8, true, 4, 1 },
};

TEST_F(TweenTest, KillStopsWithoutCompletionAndCompleteJumpsToTheEnd)
{
    for (const auto& c : KillCases) {
        SCOPED_TRACE(c.name);
        // The rows share one object and one world, so the position left by the previous row has to
        // be cleared.
        object.GetTransform().SetPosition({});
        int completions = 0;
        Tween tween
            = Tweens::Move(object, { 4, 0, 0 }, 1.0f).SetDelay(0.25f).SetEase(Engine::Ease::Linear).OnComplete([&] {
                  ++completions;
              });
        host.driver.Step(c.framesBefore);
        if (c.complete)
            tween.Complete();
        else
            tween.Kill();
        // Both calls end the tween at once, not at the next frame.
        EXPECT_FALSE(tween.IsActive());
        // Eight frames are 2 s, more than the whole tween with its delay, so one that had merely
        // been paused or marked would move on to 4 or complete here.
        host.driver.Step(8);
        EXPECT_FLOAT_EQ(X(), c.expectedX);
        EXPECT_EQ(completions, c.expectedCompletions);
    }
    EXPECT_EQ(Tweens::CountActive(host.world), 0u);
}

TEST_F(TweenTest, EndsSilentlyWhenItsTargetOrALinkedLifeIsDestroyed)
{
    Engine::GameObject& watcher = host.world.CreateObject("Table");
    Engine::GameObject& other = host.world.CreateObject("Other");
    int completions = 0;
    Tween ownTarget = Tweens::Move(object, { 4, 0, 0 }, 1.0f).OnComplete([&] { ++completions; });
    // The target of this tween stays alive; only the linked object goes, which shows that the link
    // alone is enough to end it.
    Tween linked = Tweens::Move(other, { 4, 0, 0 }, 1.0f).SetLink(watcher.GetLifetime().Token()).OnComplete([&] {
        ++completions;
    });
    host.driver.Step(2);
    object.Destroy();
    watcher.Destroy();
    // No frame is run between the destruction and these checks, so the handles have to report the
    // end immediately. They stay usable although `object` itself must not be touched any more.
    EXPECT_FALSE(ownTarget.IsActive());
    EXPECT_FALSE(linked.IsActive());
    host.driver.Step(8);
    EXPECT_EQ(completions, 0);
    // The default ease is in use, so the exact stopping place is left open; it only has to be
    // short of the target.
    EXPECT_LT(other.GetTransform().GetPosition().x, 4);
    EXPECT_EQ(Tweens::CountActive(host.world), 0u);
}

// The window scale-in: past the size by 15 % in 0.25 s, then settle in 0.15 s, with a
// callback between and one completion at the end, also when one frame covers it all.
TEST_F(TweenTest, SequencePlaysItsMembersInOrderEvenInOneLargeStep)
{
    // With 0.05 s the members are spread over several frames; with 2 s a single frame passes both
    // members and the callback, and the time left over from one has to carry into the next.
    for (float frame : { 0.05f, 2.0f }) {
        SCOPED_TRACE(frame);
        Engine::Headless fresh { frame };
        Engine::GameObject& window = fresh.world.CreateObject("Window");
        window.GetTransform().SetLocalScale({ 0, 0, 1 });
        std::vector<std::string> log;
        Engine::Sequence sequence = Tweens::NewSequence(window);
        sequence.Append(
            Tweens::Scale(window, { 1.15f, 1.15f, 1.15f }, 0.25f).OnComplete([&] { log.push_back("grown"); }));
        sequence.AppendCallback([&] { log.push_back("between"); });
        sequence.Append(Tweens::Scale(window, { 1, 1, 0 }, 0.15f));
        sequence.OnComplete([&] { log.push_back("done"); });
        // A callback takes no time, so the span is 0.25 + 0.15.
        EXPECT_FLOAT_EQ(sequence.GetSpan(), 0.4f);
        // Sums of 0.05 are not exact in binary, so the test waits for the last entry instead of
        // counting frames. The empty check must come first, as back() needs an entry.
        fresh.driver.StepUntil([&] { return !log.empty() && log.back() == "done"; }, 100);
        // Gives a repeated callback or completion the chance to show up in the log.
        fresh.driver.Step(3);
        EXPECT_EQ(log, (std::vector<std::string> { "grown", "between", "done" }));
        EXPECT_EQ(window.GetTransform().GetLocalScale(), (Vector3 { 1, 1, 0 }));
        EXPECT_EQ(Tweens::CountActive(fresh.world), 0u);
    }
}

TEST_F(TweenTest, SequenceTimelineWithJoinInsertAndInterval)
{
    Swatch& swatch = object.AddComponent<Swatch>();
    swatch.color.a = 0;
    Engine::Sequence sequence = Tweens::NewSequence(object);
    // The interval fills 0 to 0.5 s, the move 0.5 to 1.5 s. Join starts the fade together with the
    // move, so it fills 0.5 to 1.0 s and leaves the span at 1.5 s.
    sequence.AppendInterval(0.5f);
    sequence.Append(Tweens::Move(object, { 4, 0, 0 }, 1.0f).SetEase(Engine::Ease::Linear));
    sequence.Join(Tweens::Fade(swatch, 1, 0.5f).SetEase(Engine::Ease::Linear));
    bool inserted = false;
    // Insert takes an absolute time in the sequence. This zero-length tween is due at 0.25 s, the
    // end of the first frame, while the interval is still running; its setter merely notes that it
    // was called.
    sequence.Insert(0.25f, Tweens::Float(object, 0, 1, 0, [&](float) { inserted = true; }));
    EXPECT_FLOAT_EQ(sequence.GetSpan(), 1.5f);
    host.driver.Step(1);
    EXPECT_TRUE(inserted);
    EXPECT_FLOAT_EQ(X(), 0);
    host.driver.Step(3); // 1.0 s: both started half a second ago
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FLOAT_EQ(swatch.color.a, 1);
    host.driver.Step(2);
    // Six frames make 1.5 s, exactly the span, so the sequence ends in this frame and not in the
    // one after.
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequenceEndsWithADestroyedMemberTarget)
{
    Engine::GameObject& part = host.world.CreateObject("Part");
    bool done = false;
    // The sequence belongs to `object`, which stays alive; only the target of its member is
    // destroyed below. That ends the sequence as a whole, and its completion is not run even after
    // its full second has passed.
    Engine::Sequence sequence = Tweens::NewSequence(object);
    sequence.Append(Tweens::Scale(part, { 2, 2, 2 }, 1.0f));
    sequence.OnComplete([&] { done = true; });
    host.driver.Step(1);
    part.Destroy();
    host.driver.Step(8);
    EXPECT_FALSE(done);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, AddingAStartedTweenToASequenceIsAMisuseAndLeavesItAlone)
{
    Tween alone = Tweens::Move(object, { 4, 0, 0 }, 1.0f);
    host.driver.Step(1);
    Engine::Sequence sequence = Tweens::NewSequence(object);
    EXPECT_MISUSE(sequence.Append(alone), "before either has started");
    // Together with the first step this makes 1.25 s, enough for the one-second move to finish on
    // its own, outside the sequence.
    host.driver.Step(4);
    EXPECT_FLOAT_EQ(X(), 4);
}

// Setting up a tween that has ended, completing a sequence's member on its own and adding
// a callback to a started sequence are programmer mistakes; ending a tween twice is not.
TEST_F(TweenTest, SettingUpAnEndedTweenOrASequencesMemberIsAMisuse)
{
    // After the two frames below, 0.5 s, this quarter-second tween is over while the sequence,
    // with its two-second member, is still running. The checks need one of each.
    Tween ended = Tweens::Move(object, { 4, 0, 0 }, 0.25f);
    Engine::Sequence sequence = Tweens::NewSequence(object);
    Tween member = Tweens::Scale(object, { 2, 2, 2 }, 2.0f);
    // The sequence now runs the member, but the handle still refers to it, which is how the later
    // Complete() reaches it and is refused.
    sequence.Append(member);
    host.driver.Step(2);
    ASSERT_FALSE(ended.IsActive());
    ASSERT_TRUE(sequence.IsActive());

    EXPECT_MISUSE(ended.OnComplete([] {}), "Tween::OnComplete: the tween has ended");
    EXPECT_MISUSE(ended.SetDelay(1), "Tween::SetDelay: the tween has ended");
    EXPECT_MISUSE(member.Complete(), "complete the sequence instead");
    EXPECT_MISUSE(sequence.AppendCallback([] {}), "callbacks are added before the sequence starts");

    // None of these three lines may count as a misuse: in builds where mistakes stop, one would
    // end the test run. The last uses a default-made handle, which stands for no tween and takes
    // setup calls without effect.
    ended.Kill();
    ended.Complete();
    Tween().SetEase(Engine::Ease::Linear).OnComplete([] {});
    EXPECT_TRUE(sequence.IsActive()) << "the misuses changed nothing";
}

TEST_F(TweenTest, PathMovesAtAnEvenSpeedThroughItsWaypoints)
{
    // Legs of 3 and 4 units: 7 s at one unit a second.
    Tweens::Path(object, { { 3, 0, 0 }, { 3, 4, 0 } }, 7.0f, Engine::Space::Local).SetEase(Engine::Ease::Linear);
    struct Sample {
        int frames;
        Vector3 at;
    };
    // Frames are counted from the previous sample: 1 s gives 1 unit, 3 s the corner, 5 s two units
    // up the second leg, and 10 s is past the end, where the object stays. Equal time for each leg
    // would put the first sample at about 0.86 instead of 1.
    const Sample samples[] = { { 4, { 1, 0, 0 } }, { 8, { 3, 0, 0 } }, { 8, { 3, 2, 0 } }, { 20, { 3, 4, 0 } } };
    for (const auto& sample : samples) {
        host.driver.Step(sample.frames);
        Vector3 at = object.GetTransform().GetLocalPosition();
        EXPECT_NEAR(at.x, sample.at.x, 1e-5);
        EXPECT_NEAR(at.y, sample.at.y, 1e-5);
    }
}

TEST_F(TweenTest, WorldSpaceMoveReachesItsTargetUnderAMovedParent)
{
    Engine::GameObject& table = host.world.CreateObject("Table");
    table.GetTransform().SetLocalPosition({ 10, 5, 0 });
    table.GetTransform().SetLocalScale({ 2, 2, 1 });
    object.SetParent(&table);
    // Without a space argument the target is a world position. Under this parent it is (-4.5, -2)
    // locally, since (1 - 10) / 2 = -4.5 and (1 - 5) / 2 = -2.
    Tweens::Move(object, { 1, 1, 0 }, 0.5f);
    host.driver.Step(3);
    Vector3 at = object.GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 1, 1e-5);
    EXPECT_NEAR(at.y, 1, 1e-5);
}

TEST_F(TweenTest, RotateTurnsTheShorterWay)
{
    object.GetTransform().SetLocalRotation(350);
    Tweens::Rotate(object, 10, 1.0f).SetEase(Engine::Ease::Linear);
    host.driver.Step(2);
    // Halfway along the 20 degrees from 350 to 10 is 360, or 0; remainder() makes both read as 0.
    // The long way round would be at 180.
    EXPECT_NEAR(std::remainder(object.GetTransform().GetLocalRotation(), 360.0f), 0, 1e-4);
    host.driver.Step(2);
    // The end value is the angle asked for, not the equivalent 370.
    EXPECT_FLOAT_EQ(object.GetTransform().GetLocalRotation(), 10);
}

// The overlay fades on real time while the game is paused, and a fade started while
// another runs takes over from the current value.
TEST_F(TweenTest, FadeAndTintDriveTheirTargets)
{
    Swatch& swatch = object.AddComponent<Swatch>();
    swatch.color = Engine::Color::Black().WithAlpha(0);
    host.world.GetTime().SetTimeScale(0);
    Tween fadeIn = Tweens::Fade(swatch, 1, 1.0f).SetEase(Engine::Ease::Linear).SetTimeBase(Engine::TimeBase::Real);
    host.driver.Step(2);
    EXPECT_FLOAT_EQ(swatch.color.a, 0.5f);
    // Kill leaves alpha at 0.5. The next fade starts from there, so half of its 0.5 s brings it to
    // 0.25; from the first fade's end value of 1 it would be 0.5.
    fadeIn.Kill();
    bool hidden = false;
    Tweens::Fade(swatch, 0, 0.5f).SetEase(Engine::Ease::Linear).SetTimeBase(Engine::TimeBase::Real).OnComplete([&] {
        hidden = true;
    });
    host.driver.Step(1);
    EXPECT_FLOAT_EQ(swatch.color.a, 0.25f);
    host.driver.Step(1);
    EXPECT_TRUE(hidden);

    // The tint names no time base, so the game clock is set running again first.
    host.world.GetTime().SetTimeScale(1);
    Tweens::Tint(swatch, { 1, 0.5f, 0, 1 }, 0.5f).SetEase(Engine::Ease::Linear);
    host.driver.Step(1);
    EXPECT_FLOAT_EQ(swatch.color.r, 0.5f);
    // A tint drives alpha as well as the colour: it starts at the 0 left by the fade and is half
    // of the way to 1.
    EXPECT_FLOAT_EQ(swatch.color.a, 0.5f);
    host.driver.Step(1);
    EXPECT_EQ(swatch.color, (Engine::Color { 1, 0.5f, 0, 1 }));
}

TEST_F(TweenTest, AThrowingCompletionIsLoggedAndOthersRunOn)
{
    Engine::LogCapture log;
    bool second = false;
    Tweens::Move(object, { 1, 0, 0 }, 0).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::Scale(object, { 2, 2, 2 }, 0).OnComplete([&] { second = true; });
    // Both tweens have zero length and complete in this one frame, so the exception must be caught
    // per callback and not around the whole pass.
    host.driver.Step(1);
    EXPECT_TRUE(second);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "boom"), 1);
}

TEST(Ease, EndsAtZeroAndOneWithTheExpectedShape)
{
    // Counts through the enumerators by value, so they must be consecutive from 0; an ease placed
    // after InOutBounce would not be covered until this bound is moved.
    for (int i = 0; i <= static_cast<int>(Engine::Ease::InOutBounce); ++i) {
        auto ease = static_cast<Engine::Ease>(i);
        SCOPED_TRACE(std::string(Engine::NameOf(ease)));
        EXPECT_FLOAT_EQ(Engine::Evaluate(ease, 0), 0);
        EXPECT_FLOAT_EQ(Engine::Evaluate(ease, 1), 1);
        EXPECT_EQ(Engine::ParseEase(Engine::NameOf(ease)), ease);
    }
    struct Point {
        Engine::Ease ease;
        float t;
        float value;
    };
    // For instance InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and OutQuad at 0.5 is 1 - 0.5^2 =
    // 0.75.
    const Point points[] = {
        { Engine::Ease::Linear, 0.3f, 0.3f },
        { Engine::Ease::InQuad, 0.5f, 0.25f },
        { Engine::Ease::OutQuad, 0.5f, 0.75f },
        { Engine::Ease::InOutCubic, 0.25f, 0.0625f },
        { Engine::Ease::InOutCubic, 0.5f, 0.5f },
        { Engine::Ease::OutBounce, 0.5f, 0.765625f },
    };
    for (const auto& p : points)
        EXPECT_NEAR(Engine::Evaluate(p.ease, p.t), p.value, 1e-5) << Engine::NameOf(p.ease);
    // Only the two ends are fixed; between them the Back curves leave the range 0 to 1, so a user
    // of Evaluate must not count on it.
    EXPECT_GT(Engine::Evaluate(Engine::Ease::OutBack, 0.7f), 1); // overshoots
    EXPECT_LT(Engine::Evaluate(Engine::Ease::InBack, 0.2f), 0);
    EXPECT_FALSE(Engine::ParseEase("outquad"));
}

}
