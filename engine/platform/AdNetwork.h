#pragma once
#include "engine/Event.h"

#include <functional>
#include <string>

namespace Engine {

enum class AdFormat { RewardedVideo, Interstitial };

// Why a load or a show did not happen.
struct AdError {
    int code = 0;
    std::string description;
};

// The reward a rewarded video pays when it ran to its end.
struct AdReward {
    std::string placement;
    std::string name;
    int amount = 0;
};

// One advertisement on screen, as a network that cannot draw by itself (the simulation)
// hands it to the game to draw. Valid from IAdPresenter::ShowAd to HideAd.
struct AdScreen {
    AdFormat format = AdFormat::RewardedVideo;
    std::string placement;
    // The countdown, in real seconds.
    double duration = 0;
    double elapsed = 0;
    // An interstitial can be closed only after this many seconds; a rewarded video at any
    // time, forfeiting its reward before the end.
    double closeAfter = 0;
    // The reward was reported (rewarded videos whose countdown ran out).
    bool rewarded = false;

    double Remaining() const { return elapsed < duration ? duration - elapsed : 0; }
    bool CanClose() const { return format == AdFormat::RewardedVideo || elapsed >= closeAfter; }
};

// Draws an advertisement full-screen for a network that has no screen of its own.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    // `screen` stays valid and up to date until HideAd; `close` asks the network to close it
    // (the close button, the back key), which it may refuse while it cannot be closed.
    virtual void ShowAd(const AdScreen& screen, std::function<void()> close) = 0;
    virtual void HideAd() = 0;
};

// The advertising network as the game sees it: rewarded videos and interstitials by
// placement name, with the outcome reported through the events below. Everything runs on
// the main thread; events may be raised from inside the calls (a show that fails at once).
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // Starts the network with the application's key (a secret: never logged or shown).
    virtual void Initialize(const std::string& appKey) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    // The application's pause state (true while in the background).
    virtual void SetPaused(bool paused) = 0;
    // Called by the game once per frame with the frame's real seconds; a network that runs
    // on its own ignores it.
    virtual void Update(double realSeconds) { (void)realSeconds; }
    // Where a network without a screen of its own draws; nullptr to detach.
    virtual void SetPresenter(IAdPresenter* presenter) { (void)presenter; }

    Event<bool> OnRewardedVideoAvailabilityChanged;
    Event<> OnRewardedVideoOpened;
    Event<const AdReward&> OnRewardedVideoRewarded;
    Event<const AdError&> OnRewardedVideoShowFailed;
    Event<> OnRewardedVideoClosed;

    Event<> OnInterstitialReady;
    Event<const AdError&> OnInterstitialLoadFailed;
    Event<> OnInterstitialOpened;
    Event<> OnInterstitialShowSucceeded;
    Event<const AdError&> OnInterstitialShowFailed;
    Event<> OnInterstitialClosed;
};

}
