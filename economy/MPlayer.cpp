/*
 * Keeps the saved level counters and hands coin changes on to the items model, so no balance is
 * stored here. Init must run before Start: it loads and mends the record and, on a first run, pays
 * in the start coins. Start then ties the counters to the level model's completion event. Later
 * coin changes go through ChangeCountCoins, which tells listeners; the start credit does not.
 */
#include "economy/MPlayer.h"

#include "core/registry/Game.h"
#include "economy/IItems.h"
#include "economy/PlayerSettings.h"
#include "engine/Log.h"
#include "levels/ILevel.h"
#include "services/MRateUs.h"

#include <algorithm>
#include <limits>

namespace MyGame::Economy {

void MPlayer::Init()
{
    Initialize();
    PlayerState& state = State();
    // The pairs hold pointers, so the correction lands in the record itself and not in a copy.
    for (auto [name, counter] : { std::pair { "Level", &state.Level }, std::pair { "LevelDB", &state.LevelDB } }) {
        if (*counter < 0) {
            Engine::Log::Warning(Engine::Str("save record \"player\": /", name,
                ": a level count cannot be negative, got ", *counter, "; read as 0"));
            *counter = 0;
        }
    }
    if (!IsFirstRun())
        return;
    IItems* items = Core::Game::Items();
    const int startCoins = PlayerSettings::Instance().StartCoins();
    if (!items || !items->ChangeItemCount(COINS, startCoins))
        Engine::Log::Warning(Engine::Str("MPlayer: the start coins (", startCoins, ") could not be credited"));
}

void MPlayer::Start()
{
    Level::ILevel* level = Core::Game::Level();
    if (!level) {
        Engine::Log::Warning("MPlayer: no level model to follow; the level counters stay");
        return;
    }
    _levelCompleted
        = level->OnLevelCompleted.Add([this](int, bool isGenerateLevel) { OnLevelCompleted(isGenerateLevel); });
}

void MPlayer::OnLevelCompleted(bool isGenerateLevel)
{
    PlayerState& state = State();
    // At the largest int a counter stays put, since one more step would overflow.
    if (!isGenerateLevel && state.LevelDB < std::numeric_limits<int>::max())
        ++state.LevelDB;
    if (state.Level < std::numeric_limits<int>::max())
        ++state.Level;
}

int MPlayer::Coins() const
{
    const IItems* items = Core::Game::Items();
    const Item* coins = items ? items->GetItem(COINS) : nullptr;
    return coins ? coins->Count : 0;
}

bool MPlayer::IsShowRateUs() const
{
    if (State().ShowRateUs)
        return false;
    const PlayerSettings& settings = PlayerSettings::Instance();
    const long long distance = static_cast<long long>(State().Level) - settings.ShowRateUsLevel();
    // Never before the first due level: a negative distance that happens to be a multiple
    // of the period is not due.
    if (distance < 0)
        return false;
    const int period = settings.RepeatRateUsEachLevel();
    // With a first due level of 5 and a period of 3, levels 5, 8 and 11 are due, while 6 leaves
    // remainder 1. A period of 0 must not reach the modulo, and makes only level 5 due.
    return period > 0 ? distance % period == 0 : distance == 0;
}

bool MPlayer::ChangeCountCoins(int countCoins)
{
    IItems* items = Core::Game::Items();
    if (!items || !items->ChangeItemCount(COINS, countCoins))
        return false;
    // Listeners get the balance read back after the change, then the delta; a refused change emits
    // nothing.
    OnChangeCountCoins.Emit(Coins(), countCoins);
    return true;
}

void MPlayer::ShowRateUsWindow(std::function<void(bool)> onComplete)
{
    Services::MRateUs::Instance().Handle(std::move(onComplete));
}

bool MPlayer::StepLevel(int delta)
{
    PlayerState& state = State();
    const long long level = static_cast<long long>(state.Level) + delta;
    if (level < 0 || level > std::numeric_limits<int>::max())
        return false;
    state.Level = static_cast<int>(level);
    // LevelDB is clamped where Level would be refused: from Level 5 and LevelDB 2, a delta of -4
    // gives 1 and 0.
    state.LevelDB = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(state.LevelDB) + delta, 0, std::numeric_limits<int>::max()));
    return true;
}

int MPlayer::TakeCoins(int coins)
{
    // With 30 coins, a request for 50 takes 30 and a negative one takes 0.
    const int taken = std::clamp(coins, 0, Coins());
    if (taken > 0 && !ChangeCountCoins(-taken))
        return 0;
    return taken;
}

}
