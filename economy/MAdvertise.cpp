/*
 * Decides whether an advertisement may run at a placement, paces those after wins and silences the
 * audio meanwhile. Play asks IsAvailable first, applies the after-win pacing, mutes, then hands
 * the network a completion that unmutes before answering the caller. The pacing rests on two
 * values of the saved state and one flag held in memory, all updated by Play and OnLevelCompleted.
 * Skip works apart from this, through one named timer in the time manager.
 */
#include "economy/MAdvertise.h"

#include "core/network/Network.h"
#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/time/ITimeManager.h"
#include "economy/AdNetworkBehaviour.h"
#include "economy/AdvertiseSettings.h"
#include "economy/IPlayer.h"
#include "economy/Reward.h"
#include "levels/ILevel.h"
#include "services/AudioManager.h"
#include "services/MSettings.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace MyGame::Economy {

namespace {
constexpr std::int64_t SecondsPerDay = 86400;
// The timer's longest run, about 100 years: a count of days past it stops there.
constexpr std::int64_t MaxSkipSeconds = 36500 * SecondsPerDay;
}

// Without a player the result is 0, which any threshold of 0 or more refuses.
int MAdvertise::AdvertisingLevel()
{
    const IPlayer* player = Core::Game::Player();
    return player ? Level::ILevel::ToRealIndexLevel(player->Level() - 1) : 0;
}

// A time or level model absent at this moment is passed over and not followed later, so both must
// be registered before this runs.
void MAdvertise::Start()
{
    if (auto* time = Core::Game::Time())
        _eventEnd = time->OnEventEnd.Add([this](const std::string& id) { OnEventEnd(id); });
    if (auto* level = Core::Game::Level())
        _levelCompleted = level->OnLevelCompleted.Add([this](int, bool) { OnLevelCompleted(); });
}

// Both handlers capture this, so their subscriptions must end when the model is cleared.
void MAdvertise::PrepareClearComponent()
{
    _eventEnd.Reset();
    _levelCompleted.Reset();
}

bool MAdvertise::IsAvailable(AdvertisePlacement placement)
{
    Core::GameCore* core = Core::GameCore::Instance();
    if (!core || !core->Network() || !core->Network()->IsOnline())
        return false;
    // The shop placement skips the level test. With a threshold of 5, level 5 is still refused at
    // the other placements and level 6 is the first to pass.
    if (placement != AdvertisePlacement::Lobby_Shop_BuyItem
        && AdvertiseSettings::Instance().LevelsWithoutAdvertise() >= AdvertisingLevel())
        return false;
    AdNetworkBehaviour* network = AdNetworkBehaviour::Instance();
    if (!network)
        return false;
    return IsInterstitial(placement) ? network->IsInterstitialAvailable() : network->IsRewardedVideoAvailable();
}

void MAdvertise::Play(AdvertisePlacement placement, std::function<void(bool)> onComplete)
{
    // Refers to the parameter itself, so it serves the early exits only: further down onComplete
    // is moved into the completion.
    auto finish = [&onComplete](bool result) {
        if (onComplete)
            onComplete(result);
    };
    AdNetworkBehaviour* network = AdNetworkBehaviour::Instance();
    if (!network || !IsAvailable(placement)) {
        finish(false);
        return;
    }
    if (placement == AdvertisePlacement::Level_Win_DoubleReward) {
        _isAdDoubleRewardWatched = true;
        State().IsPlay = true;
    }
    // With a step of 3, a count of 2 is refused, while 3 goes on and restarts the count from 0.
    // The in-memory flag refuses too, until the next counted level clears it; IsPlay lasts longer
    // and can change the placement the next time this point is passed.
    if (placement == AdvertisePlacement::Level_Win_Continue) {
        if (State().CountLevels < AdvertiseSettings::Instance().StepBetweenShowAdvertise()
            || _isAdDoubleRewardWatched) {
            finish(false);
            return;
        }
        State().CountLevels = 0;
        if (State().IsPlay) {
            if (network->IsInterstitialAvailable())
                placement = AdvertisePlacement::Level_Win_Continue_Skip;
            State().IsPlay = false;
        }
    }
    Core::GameCore::Log(Engine::Str("Advertise placement: ", ToString(placement)));

    Mute();
    // A restart may clear the model while the advertisement still shows; the loader that
    // follows applies the settings to the audio again.
    std::weak_ptr<bool> alive = _alive;
    auto completion = [this, alive, onComplete = std::move(onComplete)](bool result) {
        if (!alive.expired())
            Unmute();
        if (onComplete)
            onComplete(result);
    };
    std::string name(ToString(placement));
    if (IsInterstitial(placement))
        network->ShowInterstitial(std::move(completion), name);
    else
        network->ShowRewardedVideo(std::move(completion), name);
}

void MAdvertise::Mute()
{
    if (_muted++ > 0)
        return;
    if (Services::AudioManager* audio = Services::AudioManager::Instance()) {
        audio->SetSoundEnabled(false);
        audio->SetMusicEnabled(false);
    }
}

void MAdvertise::Unmute()
{
    // With two advertisements under way the first end takes the counter from 2 to 1 and stays
    // silent; the second reaches 0 and restores the audio. A call at 0 does nothing.
    if (_muted == 0 || --_muted > 0)
        return;
    if (Services::AudioManager* audio = Services::AudioManager::Instance()) {
        const Services::ISettings& settings = Services::MSettings::Instance();
        audio->SetSoundEnabled(settings.SoundEnabled());
        audio->SetMusicEnabled(settings.MusicEnabled());
    }
}

void MAdvertise::OnLevelCompleted()
{
    if (AdvertiseSettings::Instance().LevelsWithoutAdvertise() >= AdvertisingLevel())
        return;
    // Levels inside the advertisement-free start return above, so they neither count nor clear the
    // flag.
    _isAdDoubleRewardWatched = false;
    State().CountLevels = std::min(State().CountLevels + 1, AdvertiseSettings::MaxLevels);
}

void MAdvertise::Skip(const Reward& reward)
{
    auto* time = Core::Game::Time();
    if (!time || reward.Count <= 0)
        return;
    std::int64_t remaining = 0;
    if (time->IsExistEvent(EVENT_NAME)) {
        remaining = std::max<std::int64_t>(0, time->GetRemainingTimeEvent(EVENT_NAME));
        time->UnRegisterEvent(EVENT_NAME, true);
    }
    // With 3600 seconds left, 2 more days give 3600 + 172800 = 176400. The cast comes before the
    // multiplication because 24856 days or more, in seconds, no longer fit a 32-bit int.
    std::int64_t seconds
        = std::min(MaxSkipSeconds, remaining + static_cast<std::int64_t>(reward.Count) * SecondsPerDay);
    if (!time->RegisterEvent(EVENT_NAME, seconds, true, true))
        Engine::Log::Warning("MAdvertise: the advertisement-free timer could not be started");
}

void MAdvertise::OnEventEnd(const std::string& id)
{
    if (id == EVENT_NAME)
        if (auto* time = Core::Game::Time())
            time->UnRegisterEvent(EVENT_NAME, false);
}

}
