// Raising an event with 10 listeners, next to calling the same 10 callables from a plain
// vector: the difference is what the snapshot and the liveness checks cost per raise.
#include "engine/Event.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

constexpr int ListenerCount = 10;

void BM_EventRaise10Subscribers(benchmark::State& state)
{
    Engine::Event<int> event;
    std::vector<Engine::Subscription> subscriptions;
    long long sum = 0;
    for (int i = 0; i < ListenerCount; ++i)
        subscriptions.push_back(event.Add([&sum, i](int value) { sum += value + i; }));
    for (auto _ : state) {
        event.Emit(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventRaise10Subscribers);

void BM_EventRaise10OwnerBoundSubscribers(benchmark::State& state)
{
    Engine::Event<int> event;
    Engine::Lifetime owner;
    long long sum = 0;
    for (int i = 0; i < ListenerCount; ++i)
        event.Add(owner.Token(), [&sum, i](int value) { sum += value + i; });
    for (auto _ : state) {
        event.Emit(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventRaise10OwnerBoundSubscribers);

// Baseline: the same callables, no snapshot, no liveness.
void BM_PlainCallbacks10(benchmark::State& state)
{
    std::vector<std::function<void(int)>> callbacks;
    long long sum = 0;
    for (int i = 0; i < ListenerCount; ++i)
        callbacks.push_back([&sum, i](int value) { sum += value + i; });
    for (auto _ : state) {
        for (const auto& callback : callbacks)
            callback(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainCallbacks10);

}
