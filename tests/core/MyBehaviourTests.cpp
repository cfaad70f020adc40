/*
 * Checks delayed actions, which wait in game time and belong to the object that began them, and
 * the animation marks that pass on to events. The delay tests share a host with one object and
 * step it frame by frame, so the frame in which an action runs can be stated exactly. The mark
 * test goes over a table that pairs each mark with the event it should raise.
 */
#include "core/utilities/MyBehaviour.h"

#include "core/markers/AnimStopAction.h"
#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using MyGame::Core::MyBehaviour;

// The members depend on each other in this order: the host makes the object, and the object
// carries the behaviour.
struct MyBehaviourTest : ::testing::Test {
    Engine::Headless host; // 60 frames a second
    Engine::GameObject& object = host.world.CreateObject("Window");
    MyBehaviour& behaviour = object.AddComponent<MyBehaviour>();
};

TEST_F(MyBehaviourTest, DelayedActionRunsOnceAfterItsDelay)
{
    int calls = 0;
    behaviour.DoActionAfterDelay(0.5f, [&] { ++calls; });
    // At 60 frames a second 0.5 s is 30 frames, so after 29 the action is still waiting and the
    // next frame runs it.
    host.driver.Step(29);
    EXPECT_EQ(calls, 0);
    host.driver.Step();
    EXPECT_EQ(calls, 1);
    host.driver.RunFor(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(MyBehaviourTest, ZeroOrNegativeDelayCompletesOnTheNextFrame)
{
    int calls = 0;
    behaviour.DoActionAfterDelay(0, [&] { ++calls; });
    // A negative delay counts as none. Even then the action is not run inside the call, as the
    // check for 0 before the step shows.
    behaviour.DoActionAfterDelay(-3, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    host.driver.Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(MyBehaviourTest, DelayedActionFollowsGameTime)
{
    int calls = 0;
    host.world.GetTime().SetTimeScale(0);
    behaviour.DoActionAfterDelay(0.1f, [&] { ++calls; });
    host.driver.RunFor(1);
    EXPECT_EQ(calls, 0) << "paused game time holds the action back";
    host.world.GetTime().SetTimeScale(1);
    // Six frames of 1/60 s make up the 0.1 s. The second spent paused has not been counted towards
    // the delay.
    host.driver.RunFor(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(MyBehaviourTest, DelayedActionCanBeStoppedAndEndsWithItsOwner)
{
    int calls = 0;
    auto stopped = behaviour.DoActionAfterDelay(0.1f, [&] { ++calls; });
    behaviour.DoActionAfterDelay(0.1f, [&] { ++calls; });
    // An empty action must be accepted too, and must not be called when its delay is over.
    behaviour.DoActionAfterDelay(0.1f, nullptr);
    stopped.Stop();
    // The first action was stopped through its handle; the second is still waiting and ends only
    // because its owner goes.
    object.Destroy();
    host.driver.RunFor(1);
    EXPECT_EQ(calls, 0);
}

TEST(AnimStopAction, EachMarkRaisesItsOwnEvent)
{
    using MyGame::Core::AnimStopAction;
    // Puts a mark and its expected event side by side; the row number serves as the identity of
    // both below.
    struct Relay {
        std::function<void(AnimStopAction&)> mark;
        std::function<Engine::Event<>&(AnimStopAction&)> event;
    };
    const Relay relays[]
        = { { [](AnimStopAction& a) { a.CompleteAnim(); }, [](AnimStopAction & a) -> auto& { return a.OnAnimComplete;
}
}
, { [](AnimStopAction& a) { a.Action1(); }, [](AnimStopAction& a) -> auto& { return a.OnAnimAction1;
}
}
, { [](AnimStopAction& a) { a.Action2(); }, [](AnimStopAction& a) -> auto& { return a.OnAnimAction2;
}
}
, { [](AnimStopAction& a) { a.Action3(); }, [](AnimStopAction& a) -> auto& { return a.OnAnimAction3;
}
}
, { [](AnimStopAction& a) { a.Action4(); }, [](AnimStopAction& a) -> auto& { return a.OnAnimAction4;
}
}
, { [](AnimStopAction& a) { a.Action5(); }, [](AnimStopAction& a) -> auto& { return a.OnAnimAction5;
}
}
,
}
;
Engine::Headless host;
auto& relay = host.world.CreateObject("Logo").AddComponent<AnimStopAction>();
for (const auto& tested : relays)
    tested.mark(relay); // nobody listens yet: nothing happens

std::vector<int> heard;
// Keeps the subscriptions alive; without a holder they could end before the marks are raised.
std::vector<Engine::Subscription> subscriptions;
for (int i = 0; i < 6; ++i)
    subscriptions.push_back(relays[i].event(relay).Add([&heard, i] { heard.push_back(i); }));
// Raised backwards, against the order of subscribing, so the list 5 to 0 proves that each mark
// reached its own event exactly once.
for (int i = 5; i >= 0; --i)
    relays[i].mark(relay);
EXPECT_EQ(heard, (std::vector<int> { 5, 4, 3, 2, 1, 0 }));
}
}
