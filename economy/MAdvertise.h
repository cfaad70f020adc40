#pragma once
#include "core/saves/SaveComponent.h"
#include "economy/IAdvertise.h"
#include "engine/Event.h"

#include <functional>
#include <memory>
#include <string_view>
#include <tuple>

namespace MyGame::Economy {

// The advertising record, stored under "advertise".
struct AdvertiseState {
    // A double-reward video was asked for since the last after-win advertisement.
    bool IsPlay = false;
    // Levels won, past the advertisement-free start, since the last after-win advertisement.
    int CountLevels = 0;

    static AdvertiseState Default() { return {}; }
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("IsPlay", &AdvertiseState::IsPlay),
            Core::Field("CountLevels", &AdvertiseState::CountLevels) };
    }
};

// Whether an advertisement may be shown at a placement, with the pacing of the level
// advertisements, and the show itself through the AdNetworkBehaviour.
//
// While an advertisement plays, sound and music are off in the audio manager only; after it
// they come back as the player's settings say. The settings record itself never changes,
// so a save or a kill during the advertisement cannot leave the game silent.
class MAdvertise final : public Core::SaveComponent<AdvertiseState>, public IAdvertise {
public:
    static constexpr const char* EVENT_NAME = "TimeSkipAdvertise";

    std::string_view ComponentName() const override { return "advertise"; }

    void Init() { Initialize(); }
    // Follows the timers' OnEventEnd and the level model's OnLevelCompleted.
    void Start();

    bool IsAvailable(AdvertisePlacement placement) override;
    void Play(AdvertisePlacement placement, std::function<void(bool)> onComplete) override;
    void Skip(const Reward& reward) override;

    // The number of the last level won, which decides when level advertisements begin.
    static int AdvertisingLevel();

protected:
    AdvertiseState CreateDefaultState() const override { return AdvertiseState::Default(); }
    void PrepareClearComponent() override;

private:
    void OnLevelCompleted();
    void OnEventEnd(const std::string& id);
    void Mute();
    void Unmute();

    bool _isAdDoubleRewardWatched = false;
    // Advertisements under way; the audio comes back when the last one ends.
    int _muted = 0;
    // Lets a completion that arrives after the model was cleared skip the model.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Engine::Subscription _levelCompleted;
    Engine::Subscription _eventEnd;
};

}
