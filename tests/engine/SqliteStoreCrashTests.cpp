// A child process writes and flushes in a loop and is killed at a random moment; the store
// it leaves must hold exactly the last flushed state, whole, every time.
#include "engine/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/helpers/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Rounds = 200;
constexpr auto TimeBudget = std::chrono::seconds(25);
constexpr int RecordCount = 6;
constexpr std::int64_t AsideEvery = 16;
constexpr std::int64_t ClearEvery = 7;

// Every generation's records differ in text and size, so a torn write shows as a mismatch.
std::string RecordText(std::int64_t generation, int record)
{
    std::size_t size = static_cast<std::size_t>((generation * 37 + record * 1013) % 6000);
    return "gen=" + std::to_string(generation) + ";record=" + std::to_string(record) + ";"
        + std::string(size, static_cast<char>('a' + (generation + record) % 26));
}

// Generation n: records r0..r5, "gen", "odd" only for odd n, and one set-aside copy for
// every multiple of 16 up to n. Every 7th generation wipes the records first.
void WriteGeneration(Engine::IKeyValueStore& store, std::int64_t generation)
{
    if (generation % ClearEvery == 0)
        store.DeleteAll();
    for (int record = 0; record < RecordCount; ++record)
        store.Set(Engine::Str("r", record), RecordText(generation, record));
    store.Set("gen", std::to_string(generation));
    if (generation % 2)
        store.Set("odd", "yes");
    else
        store.Delete("odd");
    if (generation % AsideEvery == 0)
        store.SetAside("gen", std::to_string(generation));
}

// The generation the store holds, or a description of what is wrong with it.
struct Found {
    std::int64_t generation = 0;
    std::string fault;
};

Found ReadGeneration(const Engine::IKeyValueStore& store)
{
    Found found;
    std::optional<std::string> gen = store.Get("gen");
    if (!gen) {
        if (!store.Keys().empty() || !store.AsideRecords().empty())
            found.fault = "records without a generation";
        return found;
    }
    found.generation = std::stoll(*gen);
    std::int64_t n = found.generation;
    std::vector<std::string> keys { "gen" };
    if (n % 2)
        keys.push_back("odd");
    for (int record = 0; record < RecordCount; ++record) {
        keys.push_back(Engine::Str("r", record));
        if (store.Get(keys.back()) != RecordText(n, record))
            found.fault = "record " + keys.back() + " is not of generation " + *gen;
    }
    std::sort(keys.begin(), keys.end());
    if (store.Keys() != keys)
        found.fault = "the keys are not those of generation " + *gen;
    std::vector<Engine::AsideRecord> aside;
    for (std::int64_t g = AsideEvery; g <= n; g += AsideEvery)
        aside.push_back({ "gen", std::to_string(g) });
    if (store.AsideRecords() != aside)
        found.fault = "the set-aside copies are not those of generation " + *gen;
    return found;
}

[[noreturn]] void RunChild(const fs::path& file, int report)
{
    // Never outlive the test, even if the parent dies before its kill.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = Engine::SqliteStore::Open(file);
    if (!store)
        _exit(2);
    Found start = ReadGeneration(*store);
    auto giveUp = Clock::now() + std::chrono::seconds(10);
    for (std::int64_t generation = start.generation + 1; Clock::now() < giveUp; ++generation) {
        WriteGeneration(*store, generation);
        if (!store->Flush())
            _exit(3);
        if (write(report, &generation, sizeof generation) != sizeof generation)
            _exit(4);
    }
    _exit(5);
}

TEST(SqliteStoreCrash, KilledWriterLeavesLastFlushedState)
{
    TestHelpers::TempFolder folder;
    const fs::path file = folder / "save.db";
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 25000);

    std::int64_t held = 0;
    int rounds = 0;
    int failures = 0;
    int roundsWithFlushes = 0;
    const auto start = Clock::now();
    for (; rounds < Rounds && Clock::now() - start < TimeBudget; ++rounds) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunChild(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        std::int64_t reported = held;
        std::int64_t generation = 0;
        int reports = 0;
        // Every other round waits for the child's first flush before the random delay, so a
        // loaded machine, where opening the store alone can outlast the delay, still kills
        // writers in the middle of their flushes.
        if (rounds % 2 == 0) {
            pollfd ready { pipeEnds[0], POLLIN, 0 };
            if (poll(&ready, 1, 10000) == 1 && read(pipeEnds[0], &generation, sizeof generation) == sizeof generation) {
                reported = generation;
                ++reports;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(pipeEnds[0], &generation, sizeof generation) == sizeof generation) {
            reported = generation;
            ++reports;
        }
        close(pipeEnds[0]);
        roundsWithFlushes += reports > 0;

        std::string fault;
        if (!WIFSIGNALED(status))
            fault = "the child stopped by itself with status " + std::to_string(WEXITSTATUS(status));
        Engine::LogCapture log(Engine::Log::Echo::Keep);
        auto store = Engine::SqliteStore::Open(file);
        if (!store) {
            fault = "the store does not open";
        } else {
            Found found = ReadGeneration(*store);
            // The last reported flush, or the one whose report the kill cut off; nothing older, nothing mixed.
            if (!found.fault.empty())
                fault = found.fault;
            else if (found.generation != reported && found.generation != reported + 1)
                fault = "holds generation " + std::to_string(found.generation) + ", last reported "
                    + std::to_string(reported);
            held = found.generation;
        }
        if (!log.Lines().empty())
            fault += " (opening logged: " + log.Lines().front().text + ")";
        if (!fault.empty()) {
            ++failures;
            ADD_FAILURE() << "round " << rounds << ": " << fault;
            if (failures >= 5)
                break;
        }
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("store crash test: %d rounds (%d with flushes) in %.1f s, %d failures, generation %lld, seed %u\n",
        rounds, roundsWithFlushes, seconds, failures, static_cast<long long>(held), seed);
    EXPECT_EQ(failures, 0);
    // A round count cut short by the time budget is fine; a run with hardly any flushes proves nothing.
    EXPECT_GE(roundsWithFlushes, rounds / 2);
}

}
