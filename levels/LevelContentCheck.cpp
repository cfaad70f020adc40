/*
 * Checks the level settings, the field layouts, the move scripts and the level catalogue against
 * each other and reports each fault with its file and the path inside it. The shared settings are
 * read first, because the levels are judged by their grid, attempts and scripts. Levels that have
 * a usable card count are collected on the way, and a last pass asks whether layouts and scripts
 * exist for the counts that these and the generated levels can have. Faults found here and faults
 * found by the reading are kept apart until the end, where duplicates at one place are merged.
 */
#include "levels/LevelContentCheck.h"

#include "cards/GameLevelMechanicSettings.h"
#include "cards/GameLevelMovesSettings.h"
#include "levels/BlockLevelsContainer.h"
#include "levels/BlocksLevelsContainer.h"
#include "levels/GameLevelField.h"
#include "levels/LevelSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace MyGame::Level {

namespace {

using DB::LevelData;
using GameLevel::Field::GameLevelField;
using GameLevel::Field::GameLevelFieldRandomGeneratedLevel;
using GameLevel::Field::GameLevelFieldSettings;
using GameLevel::Field::Point;
using GameLevel::Field::StackPoints;
using GameLevel::Moves::GameLevelMovesSettings;
using GameLevel::Moves::Move;
using GameLevel::Moves::MovesOnLevel;
using GameLevel::Moves::MoveType;

const std::string LevelSettingsFile = Engine::Resources::SettingsFile(LevelSettings::ResourceName);
const std::string FieldFile = Engine::Resources::SettingsFile(GameLevelFieldSettings::ResourceName);
const std::string MovesFile = Engine::Resources::SettingsFile(GameLevelMovesSettings::ResourceName);
const std::string MechanicFile
    = Engine::Resources::SettingsFile(GameLevel::Mechanics::GameLevelMechanicSettings::ResourceName);
const std::string CatalogueFile = Engine::Resources::SettingsFile(DB::BlocksLevelsContainer::ResourceName);

// The move arrays of the settings with the outcome class each serves.
const std::pair<const char*, LevelResultType> MoveClasses[] = {
    { GameLevelMovesSettings::WinKey, LevelResultType::Win },
    { GameLevelMovesSettings::LoseKey, LevelResultType::Lose },
    { GameLevelMovesSettings::RandomKey, LevelResultType::Random },
    { GameLevelMovesSettings::WinAfterLoseRandomKey, LevelResultType::WinAfterLoseRandom },
};

// Indexed by the number of quarter turns, not by the form number. The leading space lets a name be
// appended straight to a message, and the unturned form adds nothing.
const char* FormNames[] = { "", " when turned once", " when turned twice", " when turned three times" };

// Follows the order of GetForm, turns first and then the two mirrors, and has to change with it.
// For a type with two turns, form 1 looks up turns[1] = 2 and reads "when turned twice".
std::string FormName(const GameLevelFieldSettings::VariantField& variant, int form)
{
    const auto& turns = GameLevelFieldRandomGeneratedLevel::AllowedTurns(variant.RotateFieldType);
    int count = static_cast<int>(turns.size());
    if (form < count)
        return FormNames[turns[static_cast<std::size_t>(form)]];
    return form == count ? " when mirrored left to right" : " when mirrored top to bottom";
}

// The LoseCard moves of each window of `count` moves; a short last window counts too.
std::vector<int> LossesPerWindow(const std::vector<Move>& moves, int count)
{
    // Seven moves in windows of 3 give three numbers, for moves 1 to 3, 4 to 6 and 7 alone. A
    // count of 0 or less gives none; without that condition a count of 0 would never advance the
    // loop.
    std::vector<int> windows;
    for (std::size_t start = 0; count > 0 && start < moves.size(); start += static_cast<std::size_t>(count)) {
        auto end = moves.begin()
            + static_cast<std::ptrdiff_t>(std::min(moves.size(), start + static_cast<std::size_t>(count)));
        windows.push_back(static_cast<int>(std::count_if(moves.begin() + static_cast<std::ptrdiff_t>(start), end,
            [](const Move& move) { return move.Type == MoveType::LoseCard; })));
    }
    return windows;
}

// Takes a zero-based window and names it from one: window 1 of 5 moves reads "window 2 (moves 6 to
// 10)". The end is that of a whole window, even if the script stops earlier.
std::string WindowName(std::size_t window, int count)
{
    return Engine::Str("window ", window + 1, " (moves ", window * static_cast<std::size_t>(count) + 1, " to ",
        (window + 1) * static_cast<std::size_t>(count), ")");
}

// The catalogue check asks this before a block name is made into a file name. Dots, slashes,
// spaces and letters beyond the ASCII ones are refused, and so is an empty name.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Holds the state of a single run. The problem lists and the collected levels only grow, so a
// second run on the same object would report the first one's findings again.
class Checker {
public:
    void Run(Engine::ContentProblems& problems)
    {
        // The order matters: the move check needs the attempts from the level settings, the
        // catalogue check needs the grid and the scripts as well, and the coverage check needs the
        // levels that the catalogue check collected.
        CheckLevelSettings();
        CheckField();
        CheckMoves();
        ReadMechanicSettings();
        CheckCatalogue();
        CheckCoverage();

        // A fault this check words itself replaces what the reading said at the same place,
        // unless the reading refused a number outside its range: that names value and range.
        auto refusedAt = [&](const Engine::ContentProblem& own) {
            return std::any_of(_read.All().begin(), _read.All().end(), [&](const Engine::ContentProblem& read) {
                return !read.range.empty() && read.file == own.file && read.Where() == own.Where();
            });
        };
        // When both sides complain about one place, a reading problem with a range wins and this
        // check's own one is dropped. So if the reading refuses a row count of 1 with its range,
        // that message stays and "a grid needs at least 2 rows" is left out.
        for (const auto& problem : _own.All())
            if (!refusedAt(problem))
                problems.Add(problem);
        // The other half of the rule: a reading problem without a range gives way to an own
        // problem at the same file and path. One that has no counterpart is passed on.
        for (const auto& problem : _read.All())
            if (!problem.range.empty() || !_own.HasAt(problem.file, problem.Where()))
                problems.Add(problem);
    }

private:
    // A level with the place to report it at. The index is zero-based and runs through the whole
    // catalogue, not the block. The level is held by value because the block it came from is local
    // to CheckBlock.
    struct CatalogueLevel {
        int index;
        std::string file;
        std::string path;
        LevelData level;
    };

    void Add(const std::string& file, const std::string& path, std::string reason)
    {
        _own.Add(file, path, std::move(reason));
    }

    // Reads a file, keeping what the reading finds among the problems; nothing when the
    // file cannot be read, which is a problem of its own.
    std::optional<Engine::Json> Read(const std::string& file,
        const std::function<void(const Engine::Json&, Engine::ContentProblems&)>& read,
        const std::string& referrerFile = "", const std::string& referrerPath = "")
    {
        // Problems of opening the file are gathered apart, so that a failure becomes one own
        // problem, placed either at the file or at what names it.
        Engine::ContentProblems opening;
        auto json = Engine::Resources::LoadJson(file, opening);
        if (!json) {
            std::string why = opening.IsEmpty() ? "cannot be read" : opening.All().back().reason;
            // A missing file is the fault of what names it; a broken one its own.
            if (referrerFile.empty() || std::filesystem::exists(Engine::Resources::PathOf(file)))
                Add(file, "/", why);
            else
                Add(referrerFile, referrerPath, Engine::Str(file, ": ", why));
            return std::nullopt;
        }
        // The callback does the typed reading and its complaints go to the shared list. The raw
        // JSON is returned as well, since callers walk its arrays to give paths with the indexes
        // of the file.
        read(*json, _read);
        return json;
    }

    void CheckLevelSettings()
    {
        Read(LevelSettingsFile, [&](const Engine::Json& json, Engine::ContentProblems& problems) {
            _settings = LevelSettings::FromJson(json, LevelSettingsFile, problems);
        });
        // Each number's own range is checked by the reading (LevelSettings::Fields).
        for (const char* name : { "win", "lose", "random" }) {
            // These names double as the JSON keys in the reported path, for example
            // "winLevelMinCountCards", so they have to match the keys of the settings file.
            std::string min = Engine::Str(name, "LevelMinCountCards");
            std::string max = Engine::Str(name, "LevelMaxCountCards");
            auto [low, high] = _settings.GetCountCardsRange(RangeClass(name));
            // Equal bounds are fine and mean a single count. The fault is placed at the minimum
            // and names the maximum in its text.
            if (low > high)
                Add(LevelSettingsFile, "/" + min, Engine::Str("lies above ", max, " (", low, " > ", high, ")"));
        }
    }

    // Any name but "win" and "lose" falls to Random, which suits the three names the caller
    // passes.
    static LevelResultType RangeClass(std::string_view name)
    {
        if (name == "win")
            return LevelResultType::Win;
        return name == "lose" ? LevelResultType::Lose : LevelResultType::Random;
    }

    void CheckField()
    {
        auto json = Read(FieldFile, [&](const Engine::Json& json, Engine::ContentProblems& problems) {
            _field = GameLevelFieldSettings::FromJson(json, FieldFile, problems);
        });
        if (_field.rows < 2)
            Add(FieldFile, "/rows", Engine::Str("a grid needs at least 2 rows, got ", _field.rows));
        if (_field.columns < 2)
            Add(FieldFile, "/columns", Engine::Str("a grid needs at least 2 columns, got ", _field.columns));
        // The grid checks above work on the typed settings even if the file could not be read.
        // From here on the raw array is needed.
        if (!json || !json->contains("variantsFieldByCountCards") || !(*json)["variantsFieldByCountCards"].is_array())
            return;

        const auto& entries = (*json)["variantsFieldByCountCards"];
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::string base = Engine::Str("/variantsFieldByCountCards/", i);
            if (!entries[i].is_object())
                continue;
            // What reading the entry finds was found when the whole file was read.
            Engine::ContentProblems again;
            // Reading the entry by itself, with its own base path, ties the faults below to index
            // i of the file. The list "again" is thrown away, or the same complaints would appear
            // twice.
            auto entry = GameLevelFieldSettings::VariantsFieldByCountCards::FromJson(
                Engine::JsonReader(entries[i], FieldFile, again, base));
            if (entry.CountCards < 1)
                Add(FieldFile, base + "/CountCards", Engine::Str("must be at least 1, got ", entry.CountCards));
            if (entry.VariantsField.empty())
                Add(FieldFile, base + "/VariantsField",
                    Engine::Str("holds no layout for ", entry.CountCards, " cards"));
            for (std::size_t j = 0; j < entry.VariantsField.size(); ++j) {
                const auto& variant = entry.VariantsField[j];
                std::string at = Engine::Str(base, "/VariantsField/", j);
                // Cards are counted over all stacks. The active card is not among them, so an
                // entry for 10 cards needs 10 stack cells besides the active one.
                int points = StackPoints::CountPoints(variant.StacksPoints);
                if (points != entry.CountCards)
                    Add(FieldFile, at + "/StacksPoints",
                        Engine::Str("holds ", points, " cards, the entry is for ", entry.CountCards));
                // Every form breaks the same way once one does; the first that fails is enough.
                int forms = GameLevelFieldRandomGeneratedLevel::FormsCount(variant.RotateFieldType);
                for (int form = 0; form < forms; ++form) {
                    // The game may draw any of these forms, so the authored one being right is not
                    // enough. On 5 rows and 7 columns, cell (0, 6) turned once becomes (6, 4), and
                    // row 6 is off the grid.
                    auto shaped
                        = GameLevelFieldRandomGeneratedLevel::GetForm(variant, form, _field.rows, _field.columns);
                    if (!CheckLayout(FieldFile, at, shaped.ActiveCardPoint, shaped.StacksPoints, "ActiveCardPoint",
                            "StacksPoints", FormName(variant, form)))
                        break;
                }
            }
        }
    }

    // One form of a layout. False when it has a fault.
    bool CheckLayout(const std::string& file, const std::string& base, const Point& active,
        const std::vector<StackPoints>& stacks, const char* activeKey, const char* stacksKey, const std::string& form)
    {
        // Faults are not counted separately; the result comes from whether the own list has grown
        // by the end. Every fault below therefore has to go through Add.
        std::size_t before = _own.Size();
        auto onGrid = [&](const Point& p) { return p.x >= 0 && p.x < _field.rows && p.y >= 0 && p.y < _field.columns; };
        std::string activePath = Engine::Str(base, "/", activeKey);
        if (!onGrid(active))
            Add(file, activePath,
                Engine::Str(active.ToString(), " lies off the ", _field.rows, " x ", _field.columns, " grid", form));

        std::set<std::string> names;
        for (std::size_t s = 0; s < stacks.size(); ++s) {
            const auto& points = stacks[s].Points;
            std::string stackPath = Engine::Str(base, "/", stacksKey, "/", s);
            if (points.empty())
                Add(file, stackPath, "is an empty stack; every stack needs a card");
            for (std::size_t m = 0; m < points.size(); ++m) {
                const Point& p = points[m];
                std::string at = Engine::Str(stackPath, "/Points/", m);
                // Stack and card index are joined without a separator, so stack 1 card 11 and
                // stack 11 card 1 both give "Card111". With indexes under 10 the names cannot
                // collide.
                std::string name = Engine::Str("Card", s, m);
                if (!names.insert(name).second)
                    Add(file, at,
                        Engine::Str("the table would name two cards ", name, "; keep stacks and their cards under 10"));
                if (!onGrid(p)) {
                    Add(file, at,
                        Engine::Str(p.ToString(), " lies off the ", _field.rows, " x ", _field.columns, " grid", form));
                    // A card off the grid gets this one message; measuring its distance to others
                    // would only add follow-up faults.
                    continue;
                }
                // The same cell and a mere overlap are told apart for a clearer message. Two rows
                // and one column apart still overlaps: (0, 0) and (2, 1) do, (0, 0) and (3, 0) do
                // not.
                if (p == active)
                    Add(file, at, Engine::Str(p.ToString(), " is the active card's cell", form));
                else if (!GameLevelField::IsPointsDifferentStacks(p, active))
                    Add(file, at,
                        Engine::Str(p.ToString(), " overlaps the active card at ", active.ToString(), form,
                            "; keep rows more than 2 or columns more than 1 apart"));
                // Looking back at earlier stacks alone compares a pair of cards once and reports
                // it at the later card.
                for (std::size_t t = 0; t < s; ++t) {
                    for (const Point& q : stacks[t].Points) {
                        if (q == p)
                            Add(file, at, Engine::Str(p.ToString(), " is also a cell of stack ", t, form));
                        else if (!GameLevelField::IsPointsDifferentStacks(p, q))
                            Add(file, at,
                                Engine::Str(p.ToString(), " overlaps ", q.ToString(), " of stack ", t, form,
                                    "; keep stacks rows more than 2 or columns more than 1 apart"));
                    }
                }
                // The first card has nothing to touch. A later one needs a single near neighbour
                // among the cards before it, so (0, 0), (2, 0), (4, 0) is one stack although its
                // ends are 4 rows apart. In the order (0, 0), (4, 0), (2, 0) the second card
                // fails, because the linking card comes after it.
                bool touches = m == 0;
                for (std::size_t k = 0; k < m; ++k) {
                    if (points[k] == p)
                        Add(file, at, Engine::Str(p.ToString(), " repeats card ", k, " of its stack", form));
                    touches = touches || !GameLevelField::IsPointsDifferentStacks(p, points[k]);
                }
                if (!touches)
                    Add(file, at,
                        Engine::Str(p.ToString(), " touches no earlier card of its stack", form,
                            ", so it would lie apart but could not be chosen"));
            }
        }
        return _own.Size() == before;
    }

    void CheckMoves()
    {
        auto json = Read(MovesFile, [&](const Engine::Json& json, Engine::ContentProblems& problems) {
            _moves = GameLevelMovesSettings::FromJson(json, MovesFile, problems);
        });
        if (!json)
            return;
        for (auto [key, type] : MoveClasses) {
            if (!json->contains(key) || !(*json)[key].is_array())
                continue;
            const auto& entries = (*json)[key];
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // The loop index still advances past an entry that is no object, so the paths of
                // later entries stay right.
                if (!entries[i].is_object())
                    continue;
                std::string base = Engine::Str("/", key, "/", i);
                Engine::ContentProblems again;
                auto variant = MovesOnLevel::FromJson(Engine::JsonReader(entries[i], MovesFile, again, base));
                CheckMovesVariant(base, type, variant);
            }
        }
    }

    void CheckMovesVariant(const std::string& base, LevelResultType type, const MovesOnLevel& variant)
    {
        int count = variant.CountCard;
        // Leaving here also protects CheckScript, which takes a remainder by this count and would
        // divide by zero.
        if (count < 1) {
            Add(MovesFile, base + "/CountCard", Engine::Str("must be at least 1, got ", count));
            return;
        }
        CheckScript(MovesFile, base + "/Moves", variant.Moves, count);
        for (const auto& [key, card] :
            { std::pair { "MinActiveCard", variant.MinActiveCard }, { "MaxActiveCard", variant.MaxActiveCard } }) {
            // The comparison relies on Ace being the highest dignity of the range in the enum's
            // order; what lies above it is refused for both ends.
            if (card.GetDignity() > Card::Dignity::Ace)
                Add(MovesFile, Engine::Str(base, "/", key, "/Dignity"),
                    Engine::Str("an active-card range runs from Two to Ace, got ", Card::ToString(card.GetDignity())));
        }
        // The ends are compared once both are within the range, so a dignity above Ace is not
        // reported a second time as a wrong order. Equal ends pass.
        if (variant.MinActiveCard.GetDignity() <= Card::Dignity::Ace
            && variant.MaxActiveCard.GetDignity() <= Card::Dignity::Ace
            && variant.MinActiveCard.GetDignity() > variant.MaxActiveCard.GetDignity())
            Add(MovesFile, base + "/MaxActiveCard", "lies below MinActiveCard");

        // Read by CheckLevelSettings, which has to run earlier; until then this is the default.
        int attempts = _settings.attempts;
        auto windows = LossesPerWindow(variant.Moves, count);
        for (std::size_t w = 0; w < windows.size(); ++w) {
            bool win = type == LevelResultType::Win || type == LevelResultType::WinAfterLoseRandom;
            // Losing as often as there are attempts ends the level. With 3 attempts, a window of 2
            // LoseCard moves passes for the winning classes and one of 3 is reported.
            if (win && windows[w] >= attempts)
                Add(MovesFile, base + "/Moves",
                    Engine::Str(WindowName(w, count), " holds ", windows[w], " LoseCard moves; a ", ToString(type),
                        " level must hold fewer than the ", attempts, " attempts"));
            // The reverse of the rule above: with 3 attempts a window of 2 LoseCard moves could
            // not lose the level. Random scripts are held to neither rule here.
            if (type == LevelResultType::Lose && windows[w] < attempts)
                Add(MovesFile, base + "/Moves",
                    Engine::Str(WindowName(w, count), " holds ", windows[w],
                        " LoseCard moves; a Lose level needs at least the ", attempts, " attempts"));
        }
    }

    // A script must play whole windows of `count` moves.
    void CheckScript(const std::string& file, const std::string& path, const std::vector<Move>& moves, int count)
    {
        // The count has to be at least 1, which both callers ensure by returning early. For 10
        // cards, 20 moves are two windows and pass, while 25 are reported.
        if (moves.empty())
            Add(file, path, Engine::Str("holds no move; levels of ", count, " cards would play only random moves"));
        else if (moves.size() % static_cast<std::size_t>(count) != 0)
            Add(file, path, Engine::Str(moves.size(), " moves are no whole number of windows of ", count));
    }

    void ReadMechanicSettings()
    {
        // The settings read here are not kept, because no other check uses them; reading them
        // serves to collect the problems it finds.
        Read(MechanicFile, [&](const Engine::Json& json, Engine::ContentProblems& problems) {
            GameLevel::Mechanics::GameLevelMechanicSettings::FromJson(json, MechanicFile, problems);
        });
    }

    void CheckCatalogue()
    {
        auto json = Read(CatalogueFile, [&](const Engine::Json& json, Engine::ContentProblems& problems) {
            DB::BlocksLevelsContainer::FromJson(json, CatalogueFile, problems);
        });
        if (!json)
            return;
        const Engine::Json* blocks = json->contains("blocksLevels") ? &(*json)["blocksLevels"] : nullptr;
        // An absent key, a value of another type and an empty list are all reported as a catalogue
        // without blocks.
        if (!blocks || !blocks->is_array() || blocks->empty()) {
            Add(CatalogueFile, "/blocksLevels", "the catalogue holds no block");
            return;
        }
        int index = 0;
        for (std::size_t i = 0; i < blocks->size(); ++i) {
            if (!(*blocks)[i].is_object())
                continue;
            std::string base = Engine::Str("/blocksLevels/", i);
            Engine::ContentProblems again;
            auto block = DB::BlockLevels::FromJson(Engine::JsonReader((*blocks)[i], CatalogueFile, again, base));
            if (block.CountLevels < 1) {
                Add(CatalogueFile, base + "/CountLevels",
                    Engine::Str("must be at least 1, got ", block.CountLevels, "; the game skips the block"));
                // The index stays where it is, in line with the game skipping such a block.
                continue;
            }
            if (!IsPlainName(block.NameBlock)) {
                Add(CatalogueFile, base + "/NameBlock",
                    Engine::Str("\"", block.NameBlock, "\" is no block name (letters, digits, _ and - only)"));
                // The block's file is not opened, but its levels still take up numbers. After a
                // block of 10 and a badly named one of 5, the next block starts at index 15, so
                // the level numbers in later messages stay true.
                index += block.CountLevels;
                continue;
            }
            CheckBlock(block, base, index);
            index += block.CountLevels;
        }
    }

    // Opens the file of one block and checks its levels. If that file does not exist, the fault is
    // placed at the catalogue's NameBlock, which names it.
    void CheckBlock(const DB::BlockLevels& entry, const std::string& entryPath, int firstIndex)
    {
        std::string file = DB::BlockLevelsContainer::FileOf(entry.NameBlock);
        // Filled by the callback, which runs once the file has loaded. The return on missing JSON
        // below therefore has to come before the first use of the block.
        std::optional<DB::BlockLevelsContainer> block;
        auto json = Read(
            file,
            [&](const Engine::Json& json, Engine::ContentProblems& problems) {
                block = DB::BlockLevelsContainer::FromJson(Engine::JsonReader(json, file, problems));
            },
            CatalogueFile, entryPath + "/NameBlock");
        if (!json)
            return;
        if (static_cast<int>(block->levels.size()) != entry.CountLevels)
            Add(file, "/levels",
                Engine::Str("lists ", block->levels.size(), " levels; ", CatalogueFile, " ", entryPath,
                    "/CountLevels gives the block ", entry.CountLevels));
        // Stops at the shorter of the list and CountLevels. Levels beyond CountLevels would take
        // indexes that belong to the next block.
        for (std::size_t j = 0; j < block->levels.size() && static_cast<int>(j) < entry.CountLevels; ++j) {
            // An entry of the list can be empty; it is passed over and its index stays unused.
            if (block->levels[j])
                CheckLevel({ firstIndex + static_cast<int>(j), file, Engine::Str("/levels/", j), *block->levels[j] });
        }
    }

    void CheckLevel(const CatalogueLevel& entry)
    {
        const LevelData& level = entry.level;
        // Such a level is not collected either, so the coverage check does not ask for a layout or
        // a script for it.
        if (level.CountCards < 1) {
            Add(entry.file, entry.path + "/CountCards", Engine::Str("must be at least 1, got ", level.CountCards));
            return;
        }
        // A level without places of its own takes a drawn layout, which CheckCoverage looks for by
        // its card count.
        if (!level.PlacesCardsPoint.empty()) {
            int points = StackPoints::CountPoints(level.PlacesCardsPoint);
            if (points != level.CountCards)
                Add(entry.file, entry.path + "/PlacesCardsPoint",
                    Engine::Str("holds ", points, " cards, CountCards says ", level.CountCards));
            // The form name is empty because a level's own layout is used as it stands, neither
            // turned nor mirrored.
            CheckLayout(entry.file, entry.path, level.ActiveCardPoint, level.PlacesCardsPoint, "ActiveCardPoint",
                "PlacesCardsPoint", "");
        }

        // A Premade level plays its own moves, and other types play the shared script for their
        // count and type. In the second case the fault is placed at ResultType, since the level
        // itself holds no move to point to.
        const std::vector<Move>* script = &level.Moves;
        std::string scriptPath = entry.path + "/Moves";
        if (level.ResultType == LevelResultType::Premade) {
            CheckScript(entry.file, scriptPath, level.Moves, level.CountCards);
        } else {
            script = &_moves.GetMoves(level.CountCards, level.ResultType);
            scriptPath = entry.path + "/ResultType";
        }
        // A player who keeps losing plays the last window again and again.
        auto windows = LossesPerWindow(*script, level.CountCards);
        // Earlier windows may hold more losses. With 3 attempts, windows of 3 and then 1 LoseCard
        // moves pass here, while 1 and then 3 are reported. A level with no script at all has no
        // window and is left to the other checks.
        if (!windows.empty() && windows.back() >= _settings.attempts)
            Add(entry.file, scriptPath,
                Engine::Str("its last ", WindowName(windows.size() - 1, level.CountCards),
                    ", which every replay plays, holds ", windows.back(), " LoseCard moves: with ", _settings.attempts,
                    " attempts the level can never be won"));
        // Collected even if faults were found above, so that its need for a layout or a script is
        // still checked.
        _levels.push_back(entry);
    }

    void CheckCoverage()
    {
        // Which card counts each kind of level can have, and why.
        std::map<int, std::vector<std::string>> layouts;
        std::map<LevelResultType, std::map<int, std::vector<std::string>>> scripts;
        // Calls back for each count from the lower bound, at least 1, to the upper one, at most
        // 52. A range whose bounds are the wrong way round gives no count; CheckLevelSettings has
        // reported it already.
        auto range = [&](LevelResultType type, const char* name, auto&& into) {
            auto [low, high] = _settings.GetCountCardsRange(type);
            for (int count = std::max(low, 1); count <= high && count <= 52; ++count)
                into(count, Engine::Str("generated ", name, " levels (", LevelSettingsFile, ")"));
        };
        for (auto [type, name] : { std::pair { LevelResultType::Win, "Win" }, { LevelResultType::Lose, "Lose" },
                 { LevelResultType::Random, "Random" } })
            range(type, name, [&](int count, std::string why) { layouts[count].push_back(std::move(why)); });
        range(LevelResultType::Random, "Random",
            [&](int count, std::string why) { scripts[LevelResultType::Random][count].push_back(why); });
        // Replaying a lost Random level uses a script of another class, so the counts of the
        // Random range need one in both classes.
        range(LevelResultType::Random, "Random", [&](int count, std::string) {
            scripts[LevelResultType::WinAfterLoseRandom][count].push_back("replays of lost generated Random levels");
        });
        // A lost Lose level is replayed with a Win script of the same count. Win scripts are
        // therefore needed over the Lose range too, even where the Win range does not reach.
        range(LevelResultType::Lose, "Lose", [&](int count, std::string why) {
            scripts[LevelResultType::Lose][count].push_back(std::move(why));
            scripts[LevelResultType::Win][count].push_back("replays of lost generated Lose levels");
        });
        range(LevelResultType::Win, "Win",
            [&](int count, std::string why) { scripts[LevelResultType::Win][count].push_back(std::move(why)); });
        for (const auto& entry : _levels) {
            std::string why = Engine::Str("level ", entry.index + 1, " (", entry.file, " ", entry.path, ")");
            if (entry.level.PlacesCardsPoint.empty())
                layouts[entry.level.CountCards].push_back(why);
            // Premade levels bring their own moves and ask nothing of the shared scripts.
            if (entry.level.ResultType != LevelResultType::Premade)
                scripts[entry.level.ResultType][entry.level.CountCards].push_back(why);
        }

        // Names the first reason and counts the others, so five reasons read as the first "and 4
        // more". The list is never empty here, because a count enters the maps together with its
        // first reason.
        auto because = [](const std::vector<std::string>& whys) {
            std::string text = whys.front();
            if (whys.size() > 1)
                text += Engine::Str(" and ", whys.size() - 1, " more");
            return text;
        };
        for (const auto& [count, whys] : layouts) {
            if (_field.GetVariantsField(count).empty())
                Add(FieldFile, "/variantsFieldByCountCards",
                    Engine::Str("no layout for ", count, " cards, which ", because(whys), " can have"));
        }
        for (auto [key, type] : MoveClasses) {
            // A class that nobody needs gets an empty map from this lookup, and the loop then does
            // nothing.
            for (const auto& [count, whys] : scripts[type]) {
                if (_moves.GetMoves(count, type).empty())
                    Add(MovesFile, Engine::Str("/", key),
                        Engine::Str("no ", ToString(type), " script for ", count, " cards, which ", because(whys),
                            " can have"));
            }
        }
    }

    Engine::ContentProblems _own;
    Engine::ContentProblems _read;
    // These three start with their defaults and keep them if the file cannot be opened, so later
    // checks still run, but on default values.
    LevelSettings _settings;
    GameLevelFieldSettings _field;
    GameLevelMovesSettings _moves;
    std::vector<CatalogueLevel> _levels;
};

}

// A fresh checker for each call keeps the findings of one call out of the next. Problems are added
// to the given list, and what it already holds stays.
void LevelContentCheck::FindProblems(Engine::ContentProblems& problems)
{
    Checker().Run(problems);
}

}
