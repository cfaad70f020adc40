#include "engine/Event.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Event, EmitReachesListenersInOrder)
{
    Engine::Event<int> event;
    std::vector<std::string> heard;
    auto a = event.Add([&](int v) { heard.push_back(Engine::Str("a", v)); });
    auto b = event.Add([&](int v) { heard.push_back(Engine::Str("b", v)); });
    event.Emit(1);
    EXPECT_EQ(heard, (std::vector<std::string> { "a1", "b1" }));
}

TEST(Event, SubscriptionEndsWithHandle)
{
    Engine::Event<> event;
    int count = 0;
    {
        auto sub = event.Add([&] { ++count; });
        event.Emit();
    }
    event.Emit();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(event.HasListeners());
}

// A raise walks a snapshot: listeners added during it wait for the next raise, and
// listeners removed during it are not called for the rest of it.
TEST(Event, ChangesDuringRaise)
{
    Engine::Event<> event;
    std::vector<std::string> heard;
    Engine::Subscription late, second;
    auto first = event.Add([&] {
        heard.push_back("first");
        second.Reset();
        if (!late.IsActive())
            late = event.Add([&] { heard.push_back("late"); });
    });
    second = event.Add([&] { heard.push_back("second"); });
    event.Emit();
    EXPECT_EQ(heard, (std::vector<std::string> { "first" }));
    heard.clear();
    event.Emit();
    EXPECT_EQ(heard, (std::vector<std::string> { "first", "late" }));
}

TEST(Event, OwnerBoundListenerEndsWithOwner)
{
    Engine::Event<> event;
    int count = 0;
    {
        Engine::Lifetime owner;
        event.Add(owner.Token(), [&] { ++count; });
        event.Emit();
    }
    event.Emit();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, TakenListenersStillHearAfterClear)
{
    Engine::Event<> event;
    int count = 0;
    auto sub = event.Add([&] { ++count; });
    auto taken = event.Take();
    event.Clear();
    taken.Emit();
    event.Emit();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(sub.IsActive());
}

// A listener may end its own subscription, or clear the whole event, from inside the raise.
TEST(Event, RemovalFromInsideTheRaise)
{
    Engine::Event<> event;
    std::vector<std::string> heard;
    Engine::Subscription self;
    self = event.Add([&] {
        heard.push_back("once");
        self.Reset();
    });
    auto clearer = event.Add([&] {
        heard.push_back("clearer");
        event.Clear();
    });
    auto after = event.Add([&] { heard.push_back("after"); });
    event.Emit();
    event.Emit();
    EXPECT_EQ(heard, (std::vector<std::string> { "once", "clearer" }));
    EXPECT_FALSE(after.IsActive());
}

// The window system's close step: the owner of a listener dies during the raise; the
// listener is skipped for the rest of it and dropped.
TEST(Event, OwnerDyingDuringTheRaiseIsSkipped)
{
    Engine::Event<int> event;
    std::vector<int> heard;
    auto owner = std::make_unique<Engine::Lifetime>();
    auto killer = event.Add([&](int) { owner.reset(); });
    event.Add(owner->Token(), [&](int v) { heard.push_back(v); });
    event.Emit(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, RaisesMayNest)
{
    Engine::Event<int> event;
    std::vector<int> heard;
    auto a = event.Add([&](int depth) {
        heard.push_back(depth);
        if (depth < 2)
            event.Emit(depth + 1);
    });
    event.Emit(0);
    EXPECT_EQ(heard, (std::vector<int> { 0, 1, 2 }));
}

}
