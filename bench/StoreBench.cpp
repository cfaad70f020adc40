// The cost of the store's flush against a bare SQLite transaction writing the same bytes
// with the same settings, both on the real disk: the store's buffering and bookkeeping
// should stay small next to the synced commit itself (goal: at most twice the bare time).
#include "bench/helpers/SqliteBaseline.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/helpers/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

// A save file as a player's looks after some play: every record written and flushed.
bool MakeSaveFile(const std::filesystem::path& file)
{
    auto store = Engine::SqliteStore::Open(file);
    if (!store)
        return false;
    for (const auto& [key, text] : MakeRecords())
        store->Set(key, text);
    return store->Flush();
}

// The store's whole open as the game does it at start, integrity check included.
void StoreOpen(benchmark::State& state)
{
    TestHelpers::TempFolder folder;
    if (!MakeSaveFile(folder / "save.db")) {
        state.SkipWithError("the save file cannot be made");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::SqliteStore::Open(folder / "save.db"));
}

// A check alone on a connection opened for it, so its pages come from the file each time.
void CheckOnOpen(benchmark::State& state, const char* pragma)
{
    TestHelpers::TempFolder folder;
    if (!MakeSaveFile(folder / "save.db")) {
        state.SkipWithError("the save file cannot be made");
        return;
    }
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / "save.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
    }
}

void OpenAndIntegrityCheck(benchmark::State& state)
{
    CheckOnOpen(state, "PRAGMA integrity_check");
}

void OpenAndQuickCheck(benchmark::State& state)
{
    CheckOnOpen(state, "PRAGMA quick_check");
}

void OpenOnly(benchmark::State& state)
{
    CheckOnOpen(state, "SELECT count(*) FROM sqlite_schema");
}

BENCHMARK(StoreOpen)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OpenAndIntegrityCheck)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(OpenAndQuickCheck)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OpenOnly)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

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
    const double open = reporter.Median("StoreOpen");
    const double full = reporter.Median("OpenAndIntegrityCheck");
    const double quick = reporter.Median("OpenAndQuickCheck");
    const double plain = reporter.Median("OpenOnly");
    if (open > 0 && full > 0 && quick > 0 && plain > 0)
        std::printf("store open at start: %.0f us, of which the integrity check about %.0f us "
                    "(the quick check would take %.0f us)\n",
            open, full - plain, quick - plain);
    return 0;
}
