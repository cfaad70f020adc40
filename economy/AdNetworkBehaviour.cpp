/*
 * Turns the separate events of an advertising network into one callback per show. Created lends
 * the component to the world's services and subscribes, and Start then initializes the network and
 * asks for the first interstitial. A show stores its kind, placement and callback through Begin,
 * and a later closed or failed event ends it through Complete. Update drives the network's clock,
 * and the focus handlers pause and resume it.
 */
#include "economy/AdNetworkBehaviour.h"

#include "core/registry/GameCore.h"
#include "economy/AdNetworkSettings.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/AdNetwork.h"

namespace MyGame::Economy {

// Withdraws the lent pointer so that the services do not keep one to a dead component. The
// comparison leaves the entry alone when another instance has taken it over.
AdNetworkBehaviour::~AdNetworkBehaviour()
{
    Engine::WorldServices& services = GetWorld().GetServices();
    if (services.Find<AdNetworkBehaviour>() == this)
        services.Lend<AdNetworkBehaviour>(nullptr);
}

AdNetworkBehaviour* AdNetworkBehaviour::Instance()
{
    return Engine::World::FindCurrent<AdNetworkBehaviour>();
}

void AdNetworkBehaviour::Created()
{
    GetWorld().GetServices().Lend(this);
    GetGameObject().SetSurvivesSceneLoads();
    _network = &GetWorld().GetPlatform().adNetwork;
    Subscribe();
}

void AdNetworkBehaviour::Subscribe()
{
    Engine::IAdNetwork& network = *_network;
    _subscriptions += network.OnRewardedVideoAvailabilityChanged.Add([this](bool available) {
        _canShowAdRewardedVideo = available;
        Core::GameCore::Log(Engine::Str("Rewarded video available: ", available ? "True" : "False"));
    });
    _subscriptions += network.OnRewardedVideoRewarded.Add([this](const Engine::AdReward& reward) {
        Core::GameCore::Log(
            Engine::Str("Rewarded video rewarded: ", reward.placement, " ", reward.amount, " ", reward.name));
        // Only the reward of the video this show asked for counts.
        if (_pending == Pending::RewardedVideo && reward.placement == _placement)
            _rewardArrived = true;
    });
    // The flag is passed by value, so Complete can reset it and still report it. A close with no
    // matching reward before it gives false.
    _subscriptions += network.OnRewardedVideoClosed.Add([this] {
        Core::GameCore::Log("Rewarded video closed");
        Complete(Pending::RewardedVideo, _rewardArrived);
    });
    _subscriptions += network.OnRewardedVideoShowFailed.Add([this](const Engine::AdError& error) {
        Core::GameCore::Log(Engine::Str("Rewarded video show failed: ", error.code, " ", error.description));
        Complete(Pending::RewardedVideo, false);
    });
    _subscriptions += network.OnInterstitialReady.Add([this] { _canShowInterstitial = true; });
    _subscriptions += network.OnInterstitialLoadFailed.Add([this](const Engine::AdError& error) {
        Core::GameCore::Log(Engine::Str("Interstitial load failed: ", error.code, " ", error.description));
        _canShowInterstitial = false;
        // The network waits its own retry time before the next load brings anything.
        _network->LoadInterstitial();
    });
    // The spent interstitial is marked unavailable and the next load requested before the caller
    // hears back, so these steps cannot overwrite what a callback does by starting another show.
    _subscriptions += network.OnInterstitialClosed.Add([this] {
        Core::GameCore::Log("Interstitial closed");
        InterstitialDone();
        Complete(Pending::Interstitial, true);
    });
    _subscriptions += network.OnInterstitialShowFailed.Add([this](const Engine::AdError& error) {
        Core::GameCore::Log(Engine::Str("Interstitial show failed: ", error.code, " ", error.description));
        InterstitialDone();
        Complete(Pending::Interstitial, false);
    });
}

void AdNetworkBehaviour::Start()
{
    const AdNetworkSettings& settings = AdNetworkSettings::Instance();
    if (settings.enableIntergrationHelper)
        Core::GameCore::Log("Ad network: integration check asked for");
    if (settings.enableAdapterDebug)
        Core::GameCore::Log("Ad network: adapter debugging asked for");
    _network->Initialize(settings.PlatformKey());
    _network->LoadInterstitial();
    // The event reports changes, so the state at startup is read directly once.
    _canShowAdRewardedVideo = _network->IsRewardedVideoAvailable();
}

void AdNetworkBehaviour::Update(float)
{
    // The network's clock is real time: an advertisement counts down while the game is paused.
    _network->Update(GetWorld().GetTime().GetRealDeltaTime());
}

void AdNetworkBehaviour::FocusLost()
{
    _network->SetPaused(true);
}

void AdNetworkBehaviour::FocusRegained()
{
    _network->SetPaused(false);
}

void AdNetworkBehaviour::Destroyed()
{
    Engine::WorldServices& services = GetWorld().GetServices();
    if (services.Find<AdNetworkBehaviour>() == this)
        services.Lend<AdNetworkBehaviour>(nullptr);
    // Subscriptions go first, so no network event reaches this component while the waiting caller
    // is told false.
    _subscriptions.Clear();
    Complete(_pending, false);
}

bool AdNetworkBehaviour::IsRewardedVideoAvailable() const
{
    // The flag holds the last reported state; asking the network again catches a video that has
    // gone since then.
    return _canShowAdRewardedVideo && _network->IsRewardedVideoAvailable();
}

void AdNetworkBehaviour::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement)
{
    Core::GameCore::Log(Engine::Str("Show rewarded video: ", placement));
    // Begin must come before the network call: an event raised during that call would find nothing
    // pending and be dropped by Complete.
    Begin(Pending::RewardedVideo, std::move(onComplete), placement);
    _network->ShowRewardedVideo(placement);
}

void AdNetworkBehaviour::ShowInterstitial(std::function<void(bool)> onComplete, const std::string& placement)
{
    Core::GameCore::Log(Engine::Str("Show interstitial: ", placement));
    Begin(Pending::Interstitial, std::move(onComplete), placement);
    _network->ShowInterstitial(placement);
}

void AdNetworkBehaviour::Begin(Pending kind, std::function<void(bool)> onComplete, const std::string& placement)
{
    // An earlier caller still waiting hears that its advertisement did not pay.
    Complete(_pending, false);
    // Stored only after the earlier show is completed, because Complete clears these same fields.
    _pending = kind;
    _placement = placement;
    _rewardArrived = false;
    _onComplete = std::move(onComplete);
}

void AdNetworkBehaviour::Complete(Pending kind, bool result)
{
    // Lets an event end only a show of its own kind: an interstitial closing while a rewarded
    // video is pending changes nothing. It also makes the calls from Begin and Destroyed harmless
    // when nothing waits.
    if (kind == Pending::None || kind != _pending)
        return;
    // The callback is moved out and the state reset before it runs, so it may start a new show,
    // and IsShowing is already false inside it. A second event for the finished show then finds
    // nothing pending, which keeps it to one call per show.
    auto onComplete = std::exchange(_onComplete, nullptr);
    _pending = Pending::None;
    _placement.clear();
    _rewardArrived = false;
    if (onComplete)
        onComplete(result);
}

void AdNetworkBehaviour::InterstitialDone()
{
    _canShowInterstitial = false;
    _network->LoadInterstitial();
}

}
