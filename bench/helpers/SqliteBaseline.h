#pragma once
// Pieces the store benchmarks share: the bare SQLite baseline a store is measured
// against, and a console reporter that keeps each benchmark's median for the ratios.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BenchHelpers {

// A table of key -> text written in one transaction per call, with the save file's
// settings (write-ahead log, full sync) and nothing else.
class BareSqliteTable {
public:
    explicit BareSqliteTable(const std::filesystem::path& file)
    {
        _ready = sqlite3_open(file.c_str(), &_db) == SQLITE_OK
            && sqlite3_exec(_db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                   "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, text TEXT NOT NULL)",
                   nullptr, nullptr, nullptr)
                == SQLITE_OK
            && sqlite3_prepare_v2(_db,
                   "INSERT INTO records (key, text) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET text = excluded.text",
                   -1, &_upsert, nullptr)
                == SQLITE_OK;
    }
    ~BareSqliteTable()
    {
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }
    BareSqliteTable(const BareSqliteTable&) = delete;
    BareSqliteTable& operator=(const BareSqliteTable&) = delete;

    bool IsReady() const { return _ready; }
    const char* Error() const { return _db ? sqlite3_errmsg(_db) : "no database"; }

    // Upserts every record in one committed transaction.
    bool Write(const std::vector<std::pair<std::string, std::string>>& records)
    {
        bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const auto& [key, text] : records) {
            sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(_upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            ok = ok && sqlite3_step(_upsert) == SQLITE_DONE;
            sqlite3_reset(_upsert);
        }
        return sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    bool _ready = false;
};

// Prints the usual table and keeps the median real time of every repeated benchmark.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so logged figures stay readable.
    MedianReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the named benchmark, or 0 when it did not run.
    double Median(const std::string& name) const
    {
        auto found = medians.find(name);
        return found == medians.end() ? 0 : found->second;
    }

    std::map<std::string, double> medians;
};

// Runs the benchmarks given on the command line through the reporter; false on bad arguments.
inline bool RunBenchmarks(int argc, char** argv, MedianReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}
