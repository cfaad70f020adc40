#include "engine/debug/LogConsoleQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::LogConsoleQueue;

// Lines pushed by `threads` threads at once, `each` per thread, taken on this thread as they come.
std::deque<LogConsoleQueue::Entry> PushFromThreads(LogConsoleQueue& queue, int threads, int each)
{
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([&queue, t, each] {
            for (int i = 0; i < each; ++i)
                queue.Push(Engine::LogLevel::Info, std::to_string(t) + ":" + std::to_string(i));
        });
    for (std::thread& writer : writers)
        writer.join();
    std::deque<LogConsoleQueue::Entry> lines;
    queue.TakeInto(lines);
    return lines;
}

// Each thread's lines that arrived, in the order they arrived.
std::vector<std::vector<int>> ByThread(const std::deque<LogConsoleQueue::Entry>& lines, int threads)
{
    std::vector<std::vector<int>> order(threads);
    for (const auto& line : lines) {
        auto colon = line.text.find(':');
        order[std::stoi(line.text.substr(0, colon))].push_back(std::stoi(line.text.substr(colon + 1)));
    }
    return order;
}

TEST(LogConsoleQueue, LinesFromOtherThreadsArriveWholeUpToItsBound)
{
    LogConsoleQueue queue;
    auto lines = PushFromThreads(queue, 4, 250);
    EXPECT_EQ(lines.size(), 1000u);
    EXPECT_EQ(queue.GetDropped(), 0u);
    for (const auto& order : ByThread(lines, 4)) {
        ASSERT_EQ(order.size(), 250u);
        for (int i = 0; i < 250; ++i)
            EXPECT_EQ(order[i], i);
    }
}

TEST(LogConsoleQueue, PastItsBoundTheOldestGoAndAreCounted)
{
    LogConsoleQueue queue;
    auto lines = PushFromThreads(queue, 4, 500);
    EXPECT_EQ(lines.size(), 1000u);
    EXPECT_EQ(queue.GetDropped(), 1000u);
    // What stays is the newest of each thread, still in order.
    for (const auto& order : ByThread(lines, 4))
        for (std::size_t i = 1; i < order.size(); ++i)
            EXPECT_LT(order[i - 1], order[i]);

    // The shown lines are bounded too: the console's own list loses its oldest first.
    std::deque<LogConsoleQueue::Entry> shown = lines;
    queue.Push(Engine::LogLevel::Warning, "newest");
    queue.TakeInto(shown);
    EXPECT_EQ(shown.size(), 1000u);
    EXPECT_EQ(shown.back().text, "newest");
    EXPECT_EQ(queue.GetDropped(), 1001u);
}

}
