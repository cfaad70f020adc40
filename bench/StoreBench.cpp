// The cost of the store's flush against a bare SQLite transaction writing the same bytes
// with the same settings, both on the real disk: the store's buffering and bookkeeping
// should stay small next to the synced commit itself (goal: at most twice the bare time).
#include "bench/helpers/SqliteBaseline.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/helpers/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int RecordCount = 13;
constexpr std::size_t RecordBytes = 2048;

std::vector<std::pair<std::string, std::string>> MakeRecords()
{
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < RecordCount; ++i)
        records.emplace_back("record" + std::to_string(i), std::string(RecordBytes, static_cast<char>('a' + i)));
    return records;
}

void StoreFlush(benchmark::State& state)
{
    TestHelpers::TempFolder folder;
    auto store = Engine::SqliteStore::Open(folder / "save.db");
    if (!store) {
        state.SkipWithError("the store does not open");
        return;
    }
    auto records = MakeRecords();
    char round = 0;
    for (auto _ : state) {
        ++round;
        for (auto& [key, text] : records) {
            text[0] = round;
            store->Set(key, text);
        }
        if (!store->Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * RecordCount * static_cast<std::int64_t>(RecordBytes));
}

void BareSqliteTransaction(benchmark::State& state)
{
    TestHelpers::TempFolder folder;
    BenchHelpers::BareSqliteTable table(folder / "save.db");
    if (!table.IsReady()) {
        state.SkipWithError(table.Error());
        return;
    }
    auto records = MakeRecords();
    char round = 0;
    for (auto _ : state) {
        ++round;
        for (auto& [key, text] : records)
            text[0] = round;
        if (!table.Write(records)) {
            state.SkipWithError(table.Error());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * RecordCount * static_cast<std::int64_t>(RecordBytes));
}

// Repeated and judged by the median: a synced commit on a shared disk is noisy.
BENCHMARK(StoreFlush)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BareSqliteTransaction)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}

int main(int argc, char** argv)
{
    BenchHelpers::MedianReporter reporter;
    if (!BenchHelpers::RunBenchmarks(argc, argv, reporter))
        return 1;
    const double store = reporter.Median("StoreFlush");
    const double bare = reporter.Median("BareSqliteTransaction");
    if (store > 0 && bare > 0)
        std::printf("flush of %d records of %zu bytes: store %.0f us, bare transaction %.0f us, ratio %.2fx "
                    "(goal <= 2x)\n",
            RecordCount, RecordBytes, store, bare, store / bare);
    return 0;
}
