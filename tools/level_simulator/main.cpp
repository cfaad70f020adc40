// Plays levels with a bot by the level flow's rules and reports how they went, to
// balance the catalogue and the generated levels.
#include "Economy.h"
#include "Simulation.h"

#include "engine/Resources.h"
#include "engine/backend/null/Headless.h"
#include "levels/LevelsDB.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace LevelSimulator;
using namespace MyGame::Level;

// Printed as it stands by --help. The defaults and limits it quotes are set elsewhere, in Options,
// in the number table of ParseOptions and in main, so a change there needs the same change here.
constexpr const char* Help = R"(level_simulator: plays levels with a bot and reports attempts, wins, losses,
coins earned and predictions that came true, per level and per outcome class.

Usage: level_simulator [options]

  --assets DIR        asset folder to read (default: the game's own)
  --first I           first level index to play (0 is level 1; default 0)
  --last J            last level index to play (default: the catalogue's last level)
  --generated N       play N generated levels after the catalogue (instead of --first/--last)
  --class C           outcome class of generated levels: Random, Lose, Win, WinAfterLoseRandom,
                      or cycle (default), which turns through them in that order
  --bot B             random (any offered prediction) or best (default: the prediction most
                      likely to come true on the cards not seen yet; of two, the better paid)
  --players N         players of each level (default 1); each gets the level afresh, so a
                      layout or active card the level leaves to chance is drawn for each
  --attempts N        attempts of each player at each level (default 1); each attempt counts
                      the losses since the player last won it, as replays do
  --losses-before K   losses of each level before its first attempt (default 0; 1 for
                      WinAfterLoseRandom, which only ever follows a loss)
  --level-attempts N  wrong predictions a level allows (default: LevelSettings attempts)
  --seed S            seed of the random source (default 1)
  --economy           the economy report instead: a bot player of the game's own models through
                      the catalogue and 100 generated levels, twice (with the double reward on
                      every win and an advertisement unlock at most every 5 levels; then with
                      no advertisements); fails when the longest stretch without a purchase,
                      unlock or gift through level 50 passes 3 levels (first run) or 5 (second)
  --cycle N           play N generated attempts through the level model and print the outcome
                      class of each
  --summary           print only the outcome classes, not every level
  --json              print JSON instead of tables
  --help              this text

Levels past the catalogue are generated: type All, the class's card count from
LevelSettings, a layout drawn from GameLevelFieldSettings.
)";

// The optional fields tell "not given" apart from a given value. Their defaults depend on the
// settings, the catalogue or the level, so main works them out once those are at hand.
struct Options {
    std::optional<std::string> assets;
    int first = 0;
    std::optional<int> last;
    std::optional<int> generated;
    std::optional<LevelResultType> generatedClass;
    BotKind bot = BotKind::BestOdds;
    int players = 1;
    int attempts = 1;
    std::optional<int> lossesBefore;
    std::optional<int> levelAttempts;
    std::uint64_t seed = 1;
    bool summary = false;
    bool json = false;
    bool economy = false;
    std::optional<int> cycle;
};

// Running sums used at three scales: one row, one outcome class and the whole run. Percentages are
// worked out only when printing, so tallies can be merged by plain addition.
struct Tally {
    int levels = 0;
    int attempts = 0;
    int wins = 0;
    int losses = 0;
    long long coins = 0;
    long long predictions = 0;
    long long predictionsTrue = 0;
    // Attempts that followed a win (or began the series), and how many of them were won:
    // the odds of winning a level at the first try.
    int freshAttempts = 0;
    int freshWins = 0;

    // Leaves `levels` alone, since many attempts may belong to one level; the caller sets it once
    // for each row. `fresh` counts as 0 or 1 in the sums.
    void Add(const AttemptResult& result, bool fresh)
    {
        ++attempts;
        predictions += result.predictions;
        predictionsTrue += result.predictionsTrue;
        freshAttempts += fresh;
        if (result.won) {
            ++wins;
            // Coins of a lost attempt are dropped here, as only a won level pays.
            coins += result.coins;
            freshWins += fresh;
        } else {
            ++losses;
        }
    }
    // Merges a finished row into a class or the total, and is the way their level counts grow.
    void Add(const Tally& other)
    {
        levels += other.levels;
        attempts += other.attempts;
        wins += other.wins;
        losses += other.losses;
        coins += other.coins;
        predictions += other.predictions;
        predictionsTrue += other.predictionsTrue;
        freshAttempts += other.freshAttempts;
        freshWins += other.freshWins;
    }
};

struct LevelRow {
    int index = 0;
    std::string source;
    LevelType type = LevelType::All;
    LevelResultType resultType = LevelResultType::Random;
    int cards = 0;
    Tally tally;
};

// Serves both as the turning order of generated levels and as the list of names --class accepts,
// so a class added here joins both.
const LevelResultType Cycle[]
    = { LevelResultType::Random, LevelResultType::Lose, LevelResultType::Win, LevelResultType::WinAfterLoseRandom };

// Compares with the exact ToString spelling, so "win" does not match "Win".
std::optional<LevelResultType> ParseClass(const std::string& name)
{
    for (LevelResultType type : Cycle) {
        if (ToString(type) == name)
            return type;
    }
    return std::nullopt;
}

// The whole text must be a number: "12x" stops at the x and is refused, and an empty text is
// refused because nothing was read. `value` is written even when the result is false, so use it
// only after a true result.
bool ParseInt(const char* text, long long min, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end && *end == 0 && end != text && value >= min;
}

// Nothing when the arguments are wrong; the reason is printed.
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Ends the program at once with success, before later arguments are looked at. A mistake
        // in an earlier argument is reported first.
        if (arg == "--help") {
            std::cout << Help;
            std::exit(0);
        }
        if (arg == "--summary") {
            options.summary = true;
            continue;
        }
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        if (arg == "--economy") {
            options.economy = true;
            continue;
        }
        // All options from here on need a value, so an unknown word at the end of the line is
        // caught here too, which is why the message names both causes.
        if (i + 1 >= argc) {
            std::cerr << "level_simulator: unknown option or missing value: " << arg << " (see --help)\n";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like: in "--bot --json" the
        // bot is asked to be "--json" and is refused.
        const char* value = argv[++i];
        // The options that take a whole number: name, least value, where it goes.
        struct NumberOption {
            const char* name;
            long long min;
            std::function<void(long long)> set;
        };
        // The setters capture `options` by reference and run within this same pass of the loop. A
        // new numeric option needs just a row here, a field in Options and a line in the help.
        const NumberOption numbers[] = {
            { "--first", 0, [&](long long v) { options.first = static_cast<int>(v); } },
            { "--last", 0, [&](long long v) { options.last = static_cast<int>(v); } },
            { "--generated", 1, [&](long long v) { options.generated = static_cast<int>(v); } },
            { "--players", 1, [&](long long v) { options.players = static_cast<int>(v); } },
            { "--attempts", 1, [&](long long v) { options.attempts = static_cast<int>(v); } },
            { "--losses-before", 0, [&](long long v) { options.lossesBefore = static_cast<int>(v); } },
            { "--level-attempts", 1, [&](long long v) { options.levelAttempts = static_cast<int>(v); } },
            { "--seed", 0, [&](long long v) { options.seed = static_cast<std::uint64_t>(v); } },
            { "--cycle", 1, [&](long long v) { options.cycle = static_cast<int>(v); } },
        };
        auto number = std::find_if(
            std::begin(numbers), std::end(numbers), [&](const NumberOption& option) { return arg == option.name; });
        if (number != std::end(numbers)) {
            long long parsed = 0;
            if (!ParseInt(value, number->min, parsed)) {
                std::cerr << "level_simulator: " << arg << " takes a whole number of at least " << number->min
                          << ", got " << value << "\n";
                return std::nullopt;
            }
            number->set(parsed);
        } else if (arg == "--assets") {
            options.assets = value;
        } else if (arg == "--class") {
            // The word "cycle" sets no class, because an empty `generatedClass` is what makes main
            // turn through the classes.
            if (std::string(value) != "cycle") {
                options.generatedClass = ParseClass(value);
                if (!options.generatedClass) {
                    std::cerr << "level_simulator: --class takes Random, Lose, Win, WinAfterLoseRandom or cycle, got "
                              << value << "\n";
                    return std::nullopt;
                }
            }
        } else if (arg == "--bot") {
            std::string bot = value;
            if (bot == "random") {
                options.bot = BotKind::Random;
            } else if (bot == "best") {
                options.bot = BotKind::BestOdds;
            } else {
                std::cerr << "level_simulator: --bot takes random or best, got " << bot << "\n";
                return std::nullopt;
            }
        } else {
            std::cerr << "level_simulator: unknown option " << arg << " (see --help)\n";
            return std::nullopt;
        }
    }
    return options;
}

// A zero `whole` gives 0.0% instead of a division by zero, which happens for predictions when a
// level has no cards. For example, 3 of 8 gives 37.5%.
std::string Percent(long long part, long long whole)
{
    char text[16];
    std::snprintf(
        text, sizeof text, "%.1f%%", whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

// Shared by the level entries and the class entries, so both carry the same keys. The fresh counts
// appear under the firstTry names.
Engine::Json TallyJson(const Tally& tally)
{
    return Engine::Json { { "levels", tally.levels }, { "attempts", tally.attempts }, { "wins", tally.wins },
        { "losses", tally.losses }, { "firstTryAttempts", tally.freshAttempts }, { "firstTryWins", tally.freshWins },
        { "coins", tally.coins }, { "predictions", tally.predictions }, { "predictionsTrue", tally.predictionsTrue } };
}

// The map is sorted by name, so "all" comes before the "catalogue" and "generated" groups and the
// total is the first line of the second table.
void PrintTable(const std::vector<LevelRow>& rows, const std::map<std::string, Tally>& classes, bool summary)
{
    if (!summary) {
        // The widths here must match those of the row format below, or the columns drift apart.
        std::printf("%6s %5s %-16s %-22s %-18s %5s %8s %6s %6s %7s %9s %9s %7s\n", "index", "level", "source", "type",
            "class", "cards", "attempts", "wins", "losses", "win", "first try", "coins", "true");
        for (const auto& row : rows) {
            const Tally& t = row.tally;
            // Index counts from 0 and level from 1, so index 0 prints as level 1.
            std::printf("%6d %5d %-16s %-22s %-18s %5d %8d %6d %6d %7s %9s %9lld %7s\n", row.index, row.index + 1,
                row.source.c_str(), ToString(row.type).c_str(), ToString(row.resultType).c_str(), row.cards, t.attempts,
                t.wins, t.losses, Percent(t.wins, t.attempts).c_str(), Percent(t.freshWins, t.freshAttempts).c_str(),
                t.coins, Percent(t.predictionsTrue, t.predictions).c_str());
        }
        std::printf("\n");
    }
    std::printf("%-30s %7s %8s %7s %7s %7s %9s %10s %10s %7s\n", "outcome class", "levels", "attempts", "wins",
        "losses", "win", "first try", "coins", "coins/win", "true");
    for (const auto& [name, t] : classes) {
        // Average coins of a won level; a class without a win shows 0.0 rather than dividing by
        // zero.
        std::printf("%-30s %7d %8d %7d %7d %7s %9s %10lld %10.1f %7s\n", name.c_str(), t.levels, t.attempts, t.wins,
            t.losses, Percent(t.wins, t.attempts).c_str(), Percent(t.freshWins, t.freshAttempts).c_str(), t.coins,
            t.wins ? static_cast<double>(t.coins) / t.wins : 0.0, Percent(t.predictionsTrue, t.predictions).c_str());
    }
}

}

// Runs one of three modes: the economy report, the cycle report or the table of levels, in that
// order of precedence when several are asked for. Returns 0 on success, 1 when the economy misses
// its targets and 2 for wrong arguments.
int main(int argc, char** argv)
{
    auto parsed = ParseOptions(argc, argv);
    if (!parsed)
        return 2;
    Options options = *parsed;
    // Set before the world and the catalogue are built, so that they read from the chosen folder.
    if (options.assets)
        Engine::Resources::SetRoot(*options.assets);
    // The rules' debug lines would drown the report; warnings about the content still show.
    Engine::Log::AddSink(
        [](Engine::LogLevel level, std::string_view text) {
            if (level != Engine::LogLevel::Info)
                std::cerr << text << "\n";
        },
        Engine::Log::Echo::Silence);

    // The settings and catalogue the runs read are the services of this world.
    Engine::Headless host;
    // Both runs use the same bot and seed and differ only in the advertisement policy. Stretches
    // of 3 and 5 levels still pass; 4 and 5 return 1, so a script can test the exit code.
    if (options.economy) {
        EconomyPolicy watching;
        EconomyPolicy never;
        never.advertisements = false;
        const int first = RunEconomyReport(options.bot, options.seed, watching);
        std::printf("\n");
        const int second = RunEconomyReport(options.bot, options.seed, never);
        const bool fits = first <= 3 && second <= 5;
        std::printf("\nLongest stretches: %d (at most 3) and %d (at most 5): %s\n", first, second,
            fits ? "within the targets" : "OVER THE TARGET");
        return fits ? 0 : 1;
    }
    if (options.cycle) {
        RunCycleReport(options.bot, options.seed, *options.cycle);
        return 0;
    }

    const LevelSettings& settings = LevelSettings::Instance();
    MyGame::Core::RandomSource random(options.seed);
    DB::LevelsDB catalogue(0);
    int catalogueCount = catalogue.GetLevelsCount();

    int first = options.first;
    // The maximum keeps the range from being empty when --first lies past the catalogue: with 60
    // levels and --first 80, last becomes 80 and one generated level is played.
    int last = options.last.value_or(std::max(catalogueCount - 1, first));
    // Replaces any given --first and --last. With 60 catalogue levels, --generated 4 plays indices
    // 60 to 63.
    if (options.generated) {
        first = catalogueCount;
        last = catalogueCount + *options.generated - 1;
    }
    // Reached only through an explicit --last, since the default and the generated range never end
    // before they begin.
    if (last < first) {
        std::cerr << "level_simulator: --last (" << last << ") lies before --first (" << first << ")\n";
        return 2;
    }

    // Holds the settings and the random source by reference, so both must outlive it. The same
    // source also draws the card counts of generated levels below.
    Simulation simulation(settings, options.bot, random, options.levelAttempts.value_or(settings.GetCountAttepmts()));
    auto start = std::chrono::steady_clock::now();
    std::vector<LevelRow> rows;
    std::map<std::string, Tally> classes;
    Tally total;
    for (int index = first; index <= last; ++index) {
        LevelRow row;
        row.index = index;
        bool fromCatalogue = catalogue.IsLevelExist(index);
        // A class given by --class applies to each generated level; otherwise the distance from
        // the catalogue's end picks it. The fifth level past the end has distance 4, and 4 % 4 is
        // 0, so the turn starts again at Random. The maximum keeps the distance from going
        // negative before the cast.
        LevelResultType generatedType = options.generatedClass.value_or(
            Cycle[static_cast<std::size_t>(std::max(index - catalogueCount, 0)) % std::size(Cycle)]);
        if (fromCatalogue) {
            // Names the block and the place in it, such as "name#3", with "?" when the block has
            // no name. The "#" also keeps a catalogue source from ever equalling "generated",
            // which the grouping below relies on.
            row.source = catalogue.GetBlocksContainer().GetBlockName(index).value_or("?") + "#"
                + std::to_string(catalogue.GetBlocksContainer().GetLevelIndexInBlock(index));
        } else {
            row.source = "generated";
        }
        // One level for the row, however many players and attempts follow.
        row.tally.levels = 1;
        for (int player = 0; player < options.players; ++player) {
            // Declared inside the player loop so that each player starts from an untouched level,
            // while the attempts of one player share it and whatever PlayAttempt wrote into it.
            DB::LevelData level;
            if (fromCatalogue) {
                level = catalogue.GetGameLevel(index);
            } else {
                level.ResultType = generatedType;
                level.CountCards = settings.GetCountCards(generatedType, random);
            }
            row.type = level.LevelType;
            row.resultType = level.ResultType;
            // A level of this class is met only after a loss, so its count starts at 1 unless
            // --losses-before says otherwise.
            int defaultLosses = level.ResultType == LevelResultType::WinAfterLoseRandom ? 1 : 0;
            int losses = options.lossesBefore.value_or(defaultLosses);
            for (int attempt = 0; attempt < options.attempts; ++attempt) {
                // The first attempt is fresh even when the loss count starts above zero; later
                // ones are fresh only after a win. Starting from 0 losses, a loss, a win and a
                // loss are fresh, not fresh and fresh.
                bool fresh = attempt == 0 || losses == 0;
                AttemptResult result = simulation.PlayAttempt(level, losses);
                row.tally.Add(result, fresh);
                // A win clears the count and a loss raises it, and the next attempt passes it on
                // to the move sequence.
                losses = result.won ? 0 : losses + 1;
            }
            // Overwritten by each player, so the row shows the last one's count; generated levels
            // ask for a count per player, and these may differ.
            row.cards = level.CountCards;
        }

        std::string group
            = std::string(row.source == "generated" ? "generated " : "catalogue ") + ToString(row.resultType);
        // Added before the row is moved into the list below, which would leave it unusable.
        classes[group].Add(row.tally);
        total.Add(row.tally);
        // With --summary the list stays empty, so the JSON output has an empty "levels" array.
        if (!options.summary)
            rows.push_back(std::move(row));
    }
    // Stored after the loop, so the total is never mixed into a group while levels are still being
    // added.
    classes["all"] = total;
    // Covers playing alone, without the loading before it or the printing after it.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (options.json) {
        Engine::Json json { { "seed", options.seed }, { "bot", options.bot == BotKind::Random ? "random" : "best" },
            { "players", options.players }, { "attempts", options.attempts },
            { "levelAttempts", options.levelAttempts.value_or(settings.attempts) }, { "seconds", seconds } };
        auto levels = Engine::Json::array();
        for (const auto& row : rows) {
            Engine::Json entry = TallyJson(row.tally);
            // Adds what identifies the level to the tally's keys, giving one flat object per
            // level.
            entry.update(Engine::Json { { "index", row.index }, { "source", row.source },
                { "type", ToString(row.type) }, { "class", ToString(row.resultType) }, { "cards", row.cards } });
            levels.push_back(entry);
        }
        json["levels"] = levels;
        auto groups = Engine::Json::object();
        for (const auto& [name, tally] : classes)
            groups[name] = TallyJson(tally);
        json["classes"] = groups;
        std::cout << json.dump(2) << "\n";
    } else {
        PrintTable(rows, classes, options.summary);
        // The cast makes the seed match %llu on platforms where the 64-bit type is a different
        // one.
        std::printf("\n%d levels, %d player%s each, %d attempts, bot %s, seed %llu, %.2f s\n", total.levels,
            options.players, options.players == 1 ? "" : "s", total.attempts,
            options.bot == BotKind::Random ? "random" : "best", static_cast<unsigned long long>(options.seed), seconds);
    }
    return 0;
}
