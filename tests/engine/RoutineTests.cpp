/*
 * Pins down when routines run, by starting them on a probe component and stepping a headless host
 * frame by frame. A routine is a callable that is called again and again: each call does one step
 * and returns the wait before the next, or says that it is done. The first call happens inside
 * StartRoutine, so counts in these tests include a step made before any frame has run. The later
 * tests cover the ways a routine ends early: its handle, its owner or an exception.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "tests/engine/helpers/Probe.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using TestHelpers::Journal;
using TestHelpers::Lines;
using TestHelpers::Probe;

struct RoutineTest : ::testing::Test {
    // Declared before the host, so it is destroyed after it: the probe still writes its lines here
    // when its object goes.
    Journal journal;
    Engine::Headless host; // 60 frames a second
    Engine::GameObject& object = host.world.CreateObject("Owner");
    Probe& owner = object.AddComponent<Probe>(journal, "owner");

    // Steps first and then looks, so the result counts frames from 1. The flag is taken by
    // reference because a routine sets it during a step. The -1 for running out of frames can't
    // match an expected count.
    int FramesUntil(const bool& flag, int maxFrames = 600)
    {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            host.driver.Step();
            if (flag)
                return frame;
        }
        return -1;
    }
};

TEST_F(RoutineTest, RunsSynchronouslyUpToItsFirstWait)
{
    std::vector<std::string> steps;
    int stage = 0;
    owner.StartRoutine([&] {
        steps.push_back("stage " + std::to_string(stage));
        // Calls one and two see 1 and 2 after the increment and wait; the third sees 3 and
        // finishes. The five frames below are more than needed, so a routine that ran on after
        // finishing would add a line.
        return ++stage < 3 ? Engine::Wait::Seconds(0) : Engine::Wait::Done();
    });
    EXPECT_EQ(steps, (Lines { "stage 0" }));
    host.driver.Step(5);
    EXPECT_EQ(steps, (Lines { "stage 0", "stage 1", "stage 2" }));
}

// A wait of 0 s completes on the next frame's routine step, also when it began inside a
// routine step or an update of the current frame.
TEST_F(RoutineTest, ZeroDelayCompletesOnTheNextStep)
{
    bool fromOutside = false, fromUpdate = false, chained = false;
    owner.StartRoutine(Engine::Routines::After(0, [&] { fromOutside = true; }));
    owner.onUpdate = [&](Probe& self) {
        // Limits the start to a single update; otherwise each frame would start another chain. The
        // update falls in frame 1, so its wait ends in frame 2 and the one chained from there in
        // frame 3.
        if (self.updates == 1)
            self.StartRoutine(Engine::Routines::After(0, [&] {
                fromUpdate = true;
                self.StartRoutine(Engine::Routines::After(0, [&] { chained = true; }));
            }));
    };
    host.driver.Step();
    EXPECT_TRUE(fromOutside);
    EXPECT_FALSE(fromUpdate);
    host.driver.Step();
    EXPECT_TRUE(fromUpdate);
    EXPECT_FALSE(chained);
    host.driver.Step();
    EXPECT_TRUE(chained);
}

TEST_F(RoutineTest, DelaysCountGameOrRealTime)
{
    struct Case {
        const char* name;
        float timeScale;
        bool real;
        int frames;
    };
    // At 60 frames a second half a second takes 30 frames. At half speed a frame adds 1/120 s of
    // game time, hence 60, while real time still needs 30.
    const Case cases[] = {
        { "half a second of game time", 1.0f, false, 30 },
        { "game time at half speed", 0.5f, false, 60 },
        { "real time ignores the scale", 0.5f, true, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.world.GetTime().SetTimeScale(c.timeScale);
        bool done = false;
        // The routine keeps its own state in the closure: the first call starts the wait, the
        // second marks its end.
        owner.StartRoutine([&, waited = false]() mutable {
            if (waited) {
                done = true;
                return Engine::Wait::Done();
            }
            waited = true;
            return c.real ? Engine::Wait::RealSeconds(0.5) : Engine::Wait::Seconds(0.5);
        });
        EXPECT_EQ(FramesUntil(done), c.frames);
    }
}

TEST_F(RoutineTest, EveryRunsItsFirstCycleAtOnce)
{
    int ticks = 0;
    auto tick = owner.StartRoutine(Engine::Routines::Every(0.25, [&] { ++ticks; }));
    EXPECT_EQ(ticks, 1);
    host.driver.RunFor(1.0);
    // One tick at the start plus four in the second that follows, at 0.25, 0.5, 0.75 and 1.0.
    EXPECT_EQ(ticks, 5);
    tick.Stop();
    host.driver.RunFor(1.0);
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(tick.IsRunning());
}

TEST_F(RoutineTest, StoppedRoutinesNeverStepAgain)
{
    int fired = 0;
    auto handle = owner.StartRoutine(Engine::Routines::After(0.1, [&] { ++fired; }));
    auto other = owner.StartRoutine(Engine::Routines::After(0.1, [&] { ++fired; }));
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    // Stopping twice must be harmless, as a handle can outlast its routine.
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    owner.StopAllRoutines();
    EXPECT_FALSE(other.IsRunning());
    host.driver.RunFor(1.0);
    EXPECT_EQ(fired, 0);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner)
{
    int fired = 0;
    auto handle = owner.StartRoutine(Engine::Routines::Every(0.1, [&] { ++fired; }));
    object.Destroy();
    EXPECT_FALSE(handle.IsRunning());
    host.driver.RunFor(1.0);
    // The one tick is the immediate first cycle; none may follow the destruction.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(host.world.GetRoutines().GetRunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerStopsThere)
{
    int steps = 0;
    owner.StartRoutine([&] {
        // Step 1 runs inside StartRoutine and step 2 in the first frame. The wait returned after
        // the destruction must not be honoured.
        if (++steps == 2)
            object.Destroy();
        return Engine::Wait::Seconds(0);
    });
    host.driver.Step(5);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(journal.lines.back(), "owner:destroyed");
}

TEST_F(RoutineTest, AFailingStepEndsItsRoutineWithAnError)
{
    Engine::LogCapture log;
    auto handle = owner.StartRoutine([step = 0]() mutable {
        if (++step == 2)
            throw std::runtime_error("lost the thread");
        return Engine::Wait::Seconds(0);
    });
    host.driver.Step(3);
    EXPECT_FALSE(handle.IsRunning());
    // Three frames pass but one error is expected, so the failed routine isn't retried. The text
    // names the owning object, which is how a reader of the log finds the culprit.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "routine of Owner ended by an exception: lost the thread"), 1);
}

}
