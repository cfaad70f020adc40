// A child process runs the core with every persisted model, changes them and saves with a
// flush in a loop, and is killed at a random moment. A fresh process loading every model
// must then find exactly what one flush wrote: the last one reported, or the one the kill
// cut short.
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/helpers/TempFolder.h"
#include "tests/saves/helpers/SavedModels.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using MyGame::Core::GameCore;
using MyGame::Core::SaveDB;
using TestHelpers::SavedModel;
using TestHelpers::SavedModels;

constexpr int Rounds = 500;
constexpr auto TimeBudget = std::chrono::seconds(40);

// What the store holds under every model key, as one number (FNV-1a over keys and texts).
std::uint64_t Fingerprint(const Engine::IKeyValueStore& store)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](std::string_view bytes) {
        for (unsigned char byte : bytes)
            hash = (hash ^ byte) * 1099511628211ull;
    };
    for (const SavedModel& model : SavedModels()) {
        add(model.key);
        std::optional<std::string> text = store.Get(model.key);
        add(text ? "\1" + *text : std::string("\2"));
    }
    return hash;
}

// The child's word: that its models are loaded, then about each flush, before it starts
// and again once it returned.
enum class Stage : std::int64_t { Ready, Flushing, Flushed };
struct Report {
    Stage stage = Stage::Ready;
    std::int64_t generation = 0;
    std::uint64_t fingerprint = 0;
};

// The core running its models, as the game has them after its start.
struct RunningGame {
    explicit RunningGame(std::unique_ptr<Engine::IKeyValueStore> saveStore)
        : store(SaveDB::SetStore(std::move(saveStore)))
    {
        for (const SavedModel& model : SavedModels())
            models.push_back(model.open());
    }
    // The world's end closes the file: the parent holds no connection across the next fork.
    ~RunningGame() { models.clear(); }

    // First, so the store and the models are made in its world.
    Engine::Headless host;
    Engine::IKeyValueStore& store;
    GameCore& core = host.world.CreateObject("[MainCore]").AddComponent<GameCore>();
    std::vector<std::unique_ptr<TestHelpers::OpenModel>> models;
};

[[noreturn]] void RunWriter(const fs::path& file, int report, std::int64_t firstGeneration)
{
    // Never outlive the test, even if the parent dies before its kill.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Engine::LogCapture quiet;
    auto store = Engine::SqliteStore::Open(file);
    if (!store)
        _exit(2);
    RunningGame game(std::move(store));
    Report ready;
    if (write(report, &ready, sizeof ready) != sizeof ready)
        _exit(3);
    auto giveUp = Clock::now() + std::chrono::seconds(10);
    for (std::int64_t generation = firstGeneration; Clock::now() < giveUp; ++generation) {
        for (auto& model : game.models)
            model->Change(generation);
        game.core.OnSave.Emit();
        Report before { Stage::Flushing, generation, Fingerprint(game.store) };
        if (write(report, &before, sizeof before) != sizeof before)
            _exit(3);
        game.core.Save(true);
        if (game.store.HasPendingWrites())
            _exit(4);
        Report after = before;
        after.stage = Stage::Flushed;
        if (write(report, &after, sizeof after) != sizeof after)
            _exit(5);
    }
    _exit(6);
}

// What a fresh process found in the store the writer left.
struct Loaded {
    bool opened = false;
    std::uint64_t fingerprint = 0;
    // The first warning about a record, when loading the models gave any.
    char warning[240] {};
};

// Runs `body` in a child process and returns what it wrote into its Loaded.
template <class Body> std::optional<Loaded> InFreshProcess(Body body)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        close(pipeEnds[0]);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        Loaded loaded = body();
        _exit(write(pipeEnds[1], &loaded, sizeof loaded) == sizeof loaded ? 0 : 1);
    }
    close(pipeEnds[1]);
    Loaded loaded;
    bool complete = read(pipeEnds[0], &loaded, sizeof loaded) == sizeof loaded;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!complete)
        return std::nullopt;
    return loaded;
}

Loaded LoadEveryModel(const fs::path& file)
{
    Loaded loaded;
    Engine::LogCapture log;
    auto store = Engine::SqliteStore::Open(file);
    if (!store)
        return loaded;
    loaded.opened = true;
    loaded.fingerprint = Fingerprint(*store);
    RunningGame fresh(std::move(store));
    for (const auto& line : log.Lines()) {
        if (line.level == Engine::LogLevel::Warning && line.text.find("save record") != std::string::npos) {
            std::snprintf(loaded.warning, sizeof loaded.warning, "%s", line.text.c_str());
            break;
        }
    }
    return loaded;
}

TEST(SaveKill, AKilledGameLeavesExactlyOneFlushedState)
{
    TestHelpers::TempFolder folder;
    const fs::path file = folder / "save.db";
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 30000);

    // A first game here, before the forks, leaves the asset files in the system's cache
    // for every child.
    {
        RunningGame warm(std::make_unique<Engine::MemoryStore>());
        for (std::int64_t generation = 1; generation <= 12; ++generation)
            for (auto& model : warm.models)
                model->Change(generation);
    }
    // What the first round starts from: the store as a fresh install finds it.
    std::optional<Loaded> initial = InFreshProcess([&] { return LoadEveryModel(file); });
    ASSERT_TRUE(initial && initial->opened);
    std::uint64_t held = initial->fingerprint;
    int rounds = 0;
    int failures = 0;
    int roundsWithFlushes = 0;
    int cutShort = 0;
    const auto start = Clock::now();
    while (rounds < Rounds && Clock::now() - start < TimeBudget) {
        ++rounds;
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunWriter(file, pipeEnds[1], static_cast<std::int64_t>(rounds) * 1000000 + 1);
        }
        close(pipeEnds[1]);
        // The kill lands in the loop of changes and flushes, not in the start before it.
        Report report;
        bool ready = read(pipeEnds[0], &report, sizeof report) == sizeof report && report.stage == Stage::Ready;
        if (ready)
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        std::uint64_t completed = held;
        // The fingerprint of a flush that was started but not reported done; plain values,
        // since GCC's optimizer takes an optional's value for uninitialized here.
        std::uint64_t inFlight = 0;
        bool flushInFlight = false;
        int flushes = 0;
        while (read(pipeEnds[0], &report, sizeof report) == sizeof report) {
            if (report.stage == Stage::Flushed) {
                completed = report.fingerprint;
                flushInFlight = false;
                ++flushes;
            } else {
                inFlight = report.fingerprint;
                flushInFlight = true;
            }
        }
        close(pipeEnds[0]);
        roundsWithFlushes += flushes > 0;
        cutShort += flushInFlight;

        std::string fault;
        if (!ready)
            fault = " the writer did not get its models loaded;";
        if (!WIFSIGNALED(status))
            fault += " the writer stopped by itself with status " + std::to_string(WEXITSTATUS(status)) + ";";
        // The parent opens nothing itself: it stays small, so its forks stay fast.
        std::optional<Loaded> loaded = InFreshProcess([&] { return LoadEveryModel(file); });
        if (!loaded || !loaded->opened) {
            fault += " the store does not open;";
        } else {
            if (loaded->fingerprint != completed && !(flushInFlight && loaded->fingerprint == inFlight))
                fault += " the records are not those of the last flush nor of the one in flight;";
            // Every model loads its record whole: no damaged or unknown values.
            if (loaded->warning[0])
                fault += std::string(" loading warned: ") + loaded->warning;
            held = loaded->fingerprint;
        }
        if (!fault.empty()) {
            ++failures;
            ADD_FAILURE() << "round " << rounds << ":" << fault;
            if (failures >= 5)
                break;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("save kill test: %d rounds (%d with flushes, %d killed during a flush) in %.1f s over %zu models, "
                "%d failures, seed %u\n",
        rounds, roundsWithFlushes, cutShort, seconds, SavedModels().size(), failures, seed);
    EXPECT_EQ(failures, 0);
    // A round count cut short by the time budget is fine; a run with hardly any completed
    // flushes, or hardly any kill inside one, proves little.
    EXPECT_GT(roundsWithFlushes, rounds / 4);
    EXPECT_GT(cutShort, rounds / 4);
}

}
