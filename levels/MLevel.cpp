/*
 * Chooses between catalogue and generated levels and keeps the saved queue that steers the
 * generated ones. Init mends the loaded record and Start opens the catalogue. GetGameLevel then
 * builds a level from the queue's front, SaveLevelData writes the played form back to it, and
 * WinLevel or LoseLevel decides what follows. The player's position is not kept here: it is read
 * from CurrentLevelProgress at each use, so answers change as soon as progress does.
 */
#include "levels/MLevel.h"

#include "core/registry/GameCore.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "core/scenes/StaticVariables.h"
#include "engine/Log.h"
#include "levels/ILevelProgress.h"
#include "levels/LevelSettings.h"
#include "levels/LevelsDB.h"

#include <algorithm>
#include <limits>

namespace MyGame::Level {

namespace {

// The outcome class an entry is replayed as after a loss.
LevelResultType AfterLoss(LevelResultType type)
{
    // A lost Random level keeps a class of its own because WinLevel treats the two differently:
    // winning a Random one queues a Lose level, while winning its replay only moves the queue on.
    // A lost Win or Lose level is replayed as Win.
    switch (type) {
    case LevelResultType::Random:
    case LevelResultType::WinAfterLoseRandom:
        return LevelResultType::WinAfterLoseRandom;
    default:
        return LevelResultType::Win;
    }
}

// The widest card count any generated class is played with: a replay keeps the count of
// the level it replays, which may lie outside its own class's range.
std::pair<int, int> GeneratedCountRange()
{
    const LevelSettings& settings = LevelSettings::Instance();
    // Starting from the opposite extremes lets the first range replace both ends. The default
    // ranges 5 to 8, 6 to 9 and 7 to 10 give 5 to 10.
    int low = std::numeric_limits<int>::max();
    int high = std::numeric_limits<int>::min();
    for (LevelResultType type : { LevelResultType::Random, LevelResultType::Win, LevelResultType::Lose }) {
        auto [min, max] = settings.GetCountCardsRange(type);
        low = std::min(low, min);
        high = std::max(high, max);
    }
    return { low, high };
}

}

MLevel::MLevel() = default;

MLevel::MLevel(DB::BlocksLevelsContainer catalogue)
    : _givenCatalogue(std::move(catalogue))
{
}

MLevel::~MLevel() = default;

int MLevel::PlayerLevel()
{
    const ILevelProgress* progress = CurrentLevelProgress();
    // Without progress the level reads as 0, which for the catalogue is its first index.
    return progress ? progress->Level() : 0;
}

int MLevel::PlayerLevelDB()
{
    const ILevelProgress* progress = CurrentLevelProgress();
    return progress ? progress->LevelDB() : 0;
}

void MLevel::Init()
{
    // The record has to be in place before Mend can correct it.
    Initialize();
    Mend();
}

void MLevel::Mend()
{
    LevelState& state = State();
    if (state.CountLoseLevel < 0) {
        Engine::Log::Warning(Engine::Str("save record \"level\": /CountLoseLevel: a count cannot be negative, got ",
            state.CountLoseLevel, "; read as 0"));
        state.CountLoseLevel = 0;
    }
    auto [low, high] = GeneratedCountRange();
    for (std::size_t i = 0; i < state.RandomGenerateLevels.size(); ++i) {
        LevelSaveData& entry = state.RandomGenerateLevels[i];
        const std::string where = Engine::Str("save record \"level\": /RandomGenerateLevels/", i);
        if (entry.ResultType == LevelResultType::Premade) {
            // Generated levels have no script of their own to play a Premade level by.
            Engine::Log::Warning(
                Engine::Str(where, "/ResultType: a generated level cannot be Premade; read as Random"));
            entry.ResultType = LevelResultType::Random;
        }
        // The joint range is used, not the one of the entry's class: a Random level of 5 cards
        // replayed as Win is valid, although Win starts at 6 by default.
        const bool countFits = entry.CountCards >= low && entry.CountCards <= high;
        // An empty layout fits any count, as it has yet to be made. A filled one must have exactly
        // one point per card.
        const bool layoutFits = entry.PlacesCardsPoint.empty()
            || GameLevel::Field::StackPoints::CountPoints(entry.PlacesCardsPoint) == entry.CountCards;
        if (countFits && layoutFits)
            continue;
        // The level is drawn again: a fresh count of its class and a layout made for it.
        const int count = LevelSettings::Instance().GetCountCards(entry.ResultType);
        Engine::Log::Warning(Engine::Str(where, ": ", entry.CountCards, " cards",
            countFits ? " do not match its layout" : Engine::Str(" lie outside ", low, " to ", high),
            "; the level is drawn again with ", count, " cards"));
        // Kept aside because the next assignment resets the whole entry, class included. Layout
        // and active card go back to their defaults, so nothing of the old deal is mixed with the
        // new count.
        const LevelResultType type = entry.ResultType;
        entry = LevelSaveData::GetLevelSaveDataForRandomGeneratedLevel();
        entry.ResultType = type;
        entry.CountCards = count;
    }
}

void MLevel::Start()
{
    // A new catalogue replaces any that OpenCatalogue made earlier, and catalogue levels handed
    // out by reference from the old one end with it.
    _levelsDB = _givenCatalogue ? std::make_unique<DB::LevelsDB>(*_givenCatalogue, PlayerLevelDB())
                                : std::make_unique<DB::LevelsDB>(PlayerLevelDB());
    // A queue only has meaning past the catalogue's end; one left over while the catalogue still
    // holds the player's level is dropped.
    if (!IsGenerateLevel() && !State().RandomGenerateLevels.empty())
        ResetRandomGenerateLevels();
}

DB::LevelsDB& MLevel::OpenCatalogue() const
{
    // Opened on demand, so questions such as IsGenerateLevel can be answered before Start has run.
    if (!_levelsDB)
        _levelsDB = _givenCatalogue ? std::make_unique<DB::LevelsDB>(*_givenCatalogue, PlayerLevelDB())
                                    : std::make_unique<DB::LevelsDB>(PlayerLevelDB());
    return *_levelsDB;
}

bool MLevel::IsGenerateLevel() const
{
    // The index is 0-based: with 50 catalogue levels, 49 is the last one taken from it and 50 the
    // first generated one.
    return PlayerLevelDB() >= OpenCatalogue().GetLevelsCount();
}

DB::LevelData& MLevel::GetGameLevel()
{
    if (IsGenerateLevel()) {
        const auto& queue = State().RandomGenerateLevels;
        // The one member is overwritten by each call, so a reference from an earlier call shows
        // the newer level. While the queue is empty, each call draws a different level;
        // SaveLevelData is what makes one stay.
        _generatedLevel = queue.empty() ? DB::LevelData::GetLevelDataForRandomGeneratedLevel()
                                        : DB::LevelData::GetLevelDataBySaveLevelData(queue.front());
        Core::GameCore::Log(
            Engine::Str("Start level common ", PlayerLevel(), " ", ToString(_generatedLevel.ResultType)));
        return _generatedLevel;
    }
    Core::GameCore::Log(Engine::Str("Start level DB ", PlayerLevelDB()));
    return OpenCatalogue().GetGameLevel(PlayerLevelDB());
}

void MLevel::SaveLevelData(const DB::LevelData& levelData)
{
    if (!IsGenerateLevel())
        return;
    auto& queue = State().RandomGenerateLevels;
    LevelSaveData entry = LevelSaveData::GetLevelSaveDataByLevelData(levelData);
    if (queue.empty()) {
        queue.push_back(std::move(entry));
        return;
    }
    // The front is the level being played, so a replay after a loss finds the same layout and
    // count.
    queue.front() = std::move(entry);
    Save(true);
}

void MLevel::LevelStarted()
{
    OnLevelStarted.Emit(PlayerLevel());
}

void MLevel::WinLevel()
{
    State().CountLoseLevel = 0;
    OnLevelCompleted.Emit(PlayerLevel(), IsGenerateLevel());
    if (!IsGenerateLevel())
        return;
    auto& queue = State().RandomGenerateLevels;
    if (queue.empty())
        return;
    // A won Random level leaves just a Lose level in the queue. Any other win drops the front;
    // once the queue is empty, the next level is drawn as Random.
    if (queue.front().ResultType == LevelResultType::Random) {
        queue.clear();
        queue.push_back(NewEntry(LevelResultType::Lose));
    } else {
        queue.erase(queue.begin());
    }
}

void MLevel::LoseLevel()
{
    ++State().CountLoseLevel;
    auto& queue = State().RandomGenerateLevels;
    if (IsGenerateLevel() && !queue.empty()) {
        // Moved out before the queue is cleared. A lost [Lose] becomes [Win, Win]: the same cards
        // again under the new class, then a fresh Win level. Entries that stood behind the front
        // are discarded.
        LevelSaveData replay = std::move(queue.front());
        replay.ResultType = AfterLoss(replay.ResultType);
        queue.clear();
        queue.push_back(std::move(replay));
        queue.push_back(NewEntry(LevelResultType::Win));
    }
    Save(true);
}

LevelSaveData MLevel::NewEntry(LevelResultType type)
{
    LevelSaveData entry = LevelSaveData::GetLevelSaveDataForRandomGeneratedLevel();
    entry.ResultType = type;
    // The count is drawn now, while the layout stays empty until the level is played. Left at the
    // default 0, it would lie outside the range Mend accepts.
    entry.CountCards = LevelSettings::Instance().GetCountCards(type);
    return entry;
}

void MLevel::LoadScene(const char* name)
{
    Core::ISceneLoaderManager* scenes = Core::ISceneLoaderManager::Instance();
    if (!scenes) {
        Engine::Log::Warning(Engine::Str("MLevel: no scene manager to load \"", name, "\" with; the scene stays"));
        return;
    }
    (void)scenes->LoadScene(name);
}

void MLevel::PlayLevel()
{
    LoadScene(Core::StaticVariables::Level);
}

void MLevel::RepeatLevel()
{
    LoadScene(Core::StaticVariables::Level);
}

void MLevel::BackLevel()
{
    LoadScene(Core::StaticVariables::Lobby);
}

void MLevel::GoToLobby()
{
    LoadScene(Core::StaticVariables::Lobby);
}

}
