// One frame of 1,000 components on the null backend (start, update, routine step, phase
// hooks, present), next to 1,000 bare virtual calls: the difference is the frame's own cost.
#include "engine/Component.h"
#include "engine/backend/null/Headless.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int ComponentCount = 1000;

class Counter : public Engine::Component {
public:
    long long ticks = 0;

protected:
    void Update(float deltaTime) override { ticks += deltaTime > 0 ? 1 : 0; }
};

void BM_Frame1000Components(benchmark::State& state)
{
    Engine::Headless host;
    std::vector<Counter*> counters;
    for (int i = 0; i < ComponentCount; ++i) {
        auto& parent = host.world.CreateObject("Row" + std::to_string(i / 10));
        counters.push_back(&parent.AddComponent<Counter>());
    }
    host.driver.Step();
    for (auto _ : state) {
        host.driver.Step();
        benchmark::DoNotOptimize(counters.front()->ticks);
    }
    state.counters["components"] = ComponentCount;
}
BENCHMARK(BM_Frame1000Components);

// The same frame when every tenth component also has a delayed action waiting.
void BM_Frame1000ComponentsWith100Routines(benchmark::State& state)
{
    Engine::Headless host;
    for (int i = 0; i < ComponentCount; ++i) {
        auto& counter = host.world.CreateObject("Object").AddComponent<Counter>();
        if (i % 10 == 0)
            counter.StartRoutine(Engine::Routines::Every(3600, [] {}));
    }
    host.driver.Step();
    for (auto _ : state)
        host.driver.Step();
}
BENCHMARK(BM_Frame1000ComponentsWith100Routines);

struct BareUpdate {
    virtual ~BareUpdate() = default;
    virtual void Update(float deltaTime) = 0;
};
struct BareCounter final : BareUpdate {
    long long ticks = 0;
    void Update(float deltaTime) override { ticks += deltaTime > 0 ? 1 : 0; }
};

// Baseline: 1,000 virtual Update calls through a vector of pointers.
void BM_Bare1000VirtualUpdates(benchmark::State& state)
{
    std::vector<std::unique_ptr<BareUpdate>> items;
    for (int i = 0; i < ComponentCount; ++i)
        items.push_back(std::make_unique<BareCounter>());
    float delta = 1.0f / 60.0f;
    for (auto _ : state) {
        for (auto& item : items)
            item->Update(delta);
        benchmark::DoNotOptimize(items.front().get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Bare1000VirtualUpdates);

}
