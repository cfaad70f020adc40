#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"

#include <functional>
#include <string>

namespace Engine {
class IAdNetwork;
}

namespace MyGame::Economy {

// Wraps the platform's advertising network for the advertising model: starts it, tracks
// whether a rewarded video or an interstitial is ready, shows one and turns the network's
// events into one completion per show. Lives on "[Advertise]" for the whole run.
//
// A completion is true only for an interstitial that was shown and closed, or a rewarded
// video whose reward arrived during that show; every failure is false. A show asked for
// while another one waits completes the waiting caller with false first.
class AdNetworkBehaviour : public Core::MyBehaviour {
public:
    ~AdNetworkBehaviour() override;

    // The current world's component, or nullptr.
    static AdNetworkBehaviour* Instance();

    bool IsRewardedVideoAvailable() const;
    bool IsInterstitialAvailable() const { return _canShowInterstitial; }
    void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement);
    void ShowInterstitial(std::function<void(bool)> onComplete, const std::string& placement);
    // A show is under way and its completion has not come yet.
    bool IsShowing() const { return static_cast<bool>(_onComplete); }

protected:
    void Created() override;
    void Start() override;
    void Update(float deltaTime) override;
    void FocusLost() override;
    void FocusRegained() override;
    void Destroyed() override;

private:
    enum class Pending { None, RewardedVideo, Interstitial };
    void Begin(Pending kind, std::function<void(bool)> onComplete, const std::string& placement);
    void Complete(Pending kind, bool result);
    void InterstitialDone();
    void Subscribe();

    Engine::IAdNetwork* _network = nullptr;
    std::function<void(bool)> _onComplete;
    Pending _pending = Pending::None;
    std::string _placement;
    bool _rewardArrived = false;
    bool _canShowAdRewardedVideo = false;
    bool _canShowInterstitial = false;
    Engine::SubscriptionBag _subscriptions;
};

}
