// Predictions per second through a Win level's move sequence, the class that re-plans
// around every prediction, with the sequence built afresh for each attempt as the card
// table does (goal: at least 1,000,000 predictions per second on one core).
#include "cards/FabricGameLevelMoves.h"
#include "tests/core/helpers/SettingsFolder.h"

#include "engine/backend/null/Headless.h"

#include <benchmark/benchmark.h>

namespace {

using namespace MyGame::Level::GameLevel::Moves;
using MyGame::Level::LevelResultType;
using MyGame::Level::GameLevel::ChoiceType;

void WinLevelPredictions(benchmark::State& state)
{
    // The world whose settings and random source the plays use.
    Engine::Headless host;
    // The shipped scripts, played with the debug log off as in a release configuration.
    GameLevelMovesSettings settings = GameLevelMovesSettings::Instance();
    auto mechanic = MyGame::Level::GameLevel::Mechanics::GameLevelMechanicSettings::Instance();
    TestHelpers::SettingsFolder quiet;
    quiet.Write("GlobalSettings", R"({"config": {"logEnabled": false}})");
    MyGame::Core::RandomSource random(2024);
    MovesContext context { &settings, &mechanic, &random };

    MyGame::Level::DB::LevelData level;
    level.ResultType = LevelResultType::Win;
    std::int64_t predictions = 0;
    int attempt = 0;
    for (auto _ : state) {
        // Every generated card count and the first three windows in turn.
        level.CountCards = 5 + attempt % 6;
        auto moves = FabricGameLevelMoves::Get(level, (attempt / 6) % 3, context);
        auto current = moves->ActiveCard();
        for (int turn = 0; turn < level.CountCards; ++turn) {
            auto choice = static_cast<ChoiceType>(random.GetRandomValue(8));
            auto result = moves->GetCardByChoicePlayer(current, choice);
            benchmark::DoNotOptimize(result);
            current = result.first;
        }
        predictions += level.CountCards;
        ++attempt;
    }
    state.counters["predictions/s"] = benchmark::Counter(static_cast<double>(predictions), benchmark::Counter::kIsRate);
}
BENCHMARK(WinLevelPredictions);

}
