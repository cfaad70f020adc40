// The cost of the store's flush against a bare SQLite transaction writing the same bytes
// with the same settings, both on the real disk: the store's buffering and bookkeeping
// should stay small next to the synced commit itself (goal: at most twice the bare time).
#include "engine/store/SqliteStore.h"
#include "tests/engine/helpers/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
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
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool ready = sqlite3_open((folder / "save.db").c_str(), &db) == SQLITE_OK
        && sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, text TEXT NOT NULL)",
               nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db,
               "INSERT INTO records (key, text) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET text = excluded.text",
               -1, &upsert, nullptr)
            == SQLITE_OK;
    if (!ready)
        state.SkipWithError("bare SQLite set-up failed");
    auto records = MakeRecords();
    char round = 0;
    for (auto _ : state) {
        if (!ready)
            break;
        ++round;
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (auto& [key, text] : records) {
            text[0] = round;
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            ok = ok && sqlite3_step(upsert) == SQLITE_DONE;
            sqlite3_reset(upsert);
        }
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * RecordCount * static_cast<std::int64_t>(RecordBytes));
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

// Repeated and judged by the median: a synced commit on a shared disk is noisy.
BENCHMARK(StoreFlush)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BareSqliteTransaction)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Prints the usual table, then the ratio of the two medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so logged figures stay readable.
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto store = reporter.medians.find("StoreFlush");
    auto bare = reporter.medians.find("BareSqliteTransaction");
    if (store != reporter.medians.end() && bare != reporter.medians.end() && bare->second > 0) {
        std::printf("flush of %d records of %zu bytes: store %.0f us, bare transaction %.0f us, ratio %.2fx "
                    "(goal <= 2x)\n",
            RecordCount, RecordBytes, store->second, bare->second, store->second / bare->second);
    }
    return 0;
}
