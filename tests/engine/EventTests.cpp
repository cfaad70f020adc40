#include "engine/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Event, EmitReachesListenersInOrder)
{
    Engine::Event<int> event;
    std::vector<std::string> heard;
    auto a = event.Add([&](int v) { heard.push_back("a" + std::to_string(v)); });
    auto b = event.Add([&](int v) { heard.push_back("b" + std::to_string(v)); });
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

}
