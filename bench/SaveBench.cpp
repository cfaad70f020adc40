// The game's save against the bare cost of its bytes: a flushed save of 13 models with
// records of 2 KB next to one bare SQLite transaction writing the same texts with the same
// settings (goal: at most twice the bare time), and loading all 13 records at start
// (goal: at most 1 ms).
#include "bench/helpers/SqliteBaseline.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveComponent.h"
#include "core/saves/SaveDB.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/helpers/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using MyGame::Core::Field;
using MyGame::Core::GameCore;
using MyGame::Core::SaveDB;

constexpr int ModelCount = 13;
constexpr std::size_t RecordBytes = 2048;

struct ItemRecord {
    std::string Name;
    int Count = 0;
    static constexpr auto Fields()
    {
        return std::tuple { Field("Name", &ItemRecord::Name), Field("Count", &ItemRecord::Count) };
    }
};

// About what the game's larger records hold: counters, a list of records, a list of numbers, text.
struct BenchState {
    int Round = 0;
    std::vector<ItemRecord> Items;
    std::vector<int> History;
    std::string Note;

    static BenchState Default()
    {
        BenchState state;
        for (int i = 0; i < 30; ++i)
            state.Items.push_back({ "item_" + std::to_string(i), i * 7 });
        state.History.assign(80, 1234);
        return state;
    }
    static constexpr auto Fields()
    {
        return std::tuple { Field("Round", &BenchState::Round), Field("Items", &BenchState::Items),
            Field("History", &BenchState::History), Field("Note", &BenchState::Note) };
    }
};

class BenchModel : public MyGame::Core::SaveComponent<BenchState> {
public:
    explicit BenchModel(std::string name)
        : _name(std::move(name))
    {
    }
    std::string_view ComponentName() const override { return _name; }
    void Init() { Initialize(); }
    BenchState& Record() { return State(); }

protected:
    BenchState CreateDefaultState() const override
    {
        // Padded to the record size (the round number is written with up to 6 digits).
        static const BenchState padded = [] {
            BenchState state = BenchState::Default();
            std::size_t bare = MyGame::Core::RecordToText(state).size();
            state.Note.assign(RecordBytes > bare + 5 ? RecordBytes - bare - 5 : 0, 'n');
            return state;
        }();
        return padded;
    }

private:
    std::string _name;
};

std::string ModelName(int i)
{
    return "model" + std::to_string(i);
}

// The core with 13 models over a save file in a fresh folder.
struct SavingGame {
    SavingGame()
    {
        auto opened = Engine::SqliteStore::Open(folder / "save.db");
        ready = opened != nullptr;
        SaveDB::SetStore(std::move(opened));
        for (int i = 0; i < ModelCount; ++i) {
            models.push_back(std::make_unique<BenchModel>(ModelName(i)));
            models.back()->Init();
        }
    }
    // The world's end closes the store before the folder goes.
    ~SavingGame() { models.clear(); }

    void SaveWithFlush() { core.Save(true); }

    TestHelpers::TempFolder folder;
    // Before the store is set, so the store is this world's.
    Engine::Headless host;
    GameCore& core = host.world.CreateObject("[MainCore]").AddComponent<GameCore>();
    std::vector<std::unique_ptr<BenchModel>> models;
    bool ready = false;
};

void GameSave(benchmark::State& state)
{
    SavingGame game;
    if (!game.ready) {
        state.SkipWithError("the store does not open");
        return;
    }
    std::int64_t bytes = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (auto& model : game.models)
            model->Record().Round = round;
        game.SaveWithFlush();
        if (round == 1)
            for (int i = 0; i < ModelCount; ++i)
                bytes += static_cast<std::int64_t>(SaveDB::GetStore().Get(ModelName(i))->size());
    }
    state.counters["record_bytes"] = static_cast<double>(bytes) / ModelCount;
}

void BareSqliteTransaction(benchmark::State& state)
{
    // The very texts the game writes, taken from the game's own save.
    std::vector<std::pair<std::string, std::string>> records;
    {
        SavingGame game;
        game.SaveWithFlush();
        for (int i = 0; i < ModelCount; ++i)
            records.emplace_back(ModelName(i), *SaveDB::GetStore().Get(ModelName(i)));
    }
    TestHelpers::TempFolder folder;
    BenchHelpers::BareSqliteTable table(folder / "save.db");
    if (!table.IsReady()) {
        state.SkipWithError(table.Error());
        return;
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (auto& [key, text] : records)
            text[text.size() - 3] = static_cast<char>('a' + round % 26);
        if (!table.Write(records)) {
            state.SkipWithError(table.Error());
            break;
        }
    }
}

// Every model made and initialized (subscribed and loaded) over the open save file, as the
// registry does at start.
void LoadAllRecords(benchmark::State& state)
{
    SavingGame game;
    game.SaveWithFlush();
    for (auto _ : state) {
        std::vector<std::unique_ptr<BenchModel>> models;
        for (int i = 0; i < ModelCount; ++i) {
            models.push_back(std::make_unique<BenchModel>(ModelName(i)));
            models.back()->Init();
        }
        benchmark::DoNotOptimize(models.back()->Record().Round);
    }
}

// Repeated and judged by the median: a synced commit on a shared disk is noisy.
BENCHMARK(GameSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BareSqliteTransaction)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LoadAllRecords)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}

int main(int argc, char** argv)
{
    BenchHelpers::MedianReporter reporter;
    if (!BenchHelpers::RunBenchmarks(argc, argv, reporter))
        return 1;
    const double game = reporter.Median("GameSave");
    const double bare = reporter.Median("BareSqliteTransaction");
    if (game > 0 && bare > 0)
        std::printf("save with flush of %d records of %zu bytes: game %.0f us, bare transaction %.0f us, ratio %.2fx "
                    "(goal <= 2x)\n",
            ModelCount, RecordBytes, game, bare, game / bare);
    if (const double load = reporter.Median("LoadAllRecords"); load > 0)
        std::printf(
            "load of %d records of %zu bytes at start: %.0f us (goal <= 1000 us)\n", ModelCount, RecordBytes, load);
    return 0;
}
