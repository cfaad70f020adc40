/*
 * Appends requests to public lists or counts them, while the two availability answers come from
 * plain fields that the test sets. The two sides are not linked: a show neither checks nor clears
 * availability, and a load does not make anything ready.
 */
#pragma once
#include "engine/platform/AdNetwork.h"

#include <string>
#include <vector>

namespace Engine {

// Records every call for tests and shows nothing; the test raises the network's events
// itself (ready, rewarded, closed, failed) to play an outcome.
class FakeAdNetwork final : public IAdNetwork {
public:
    // Repeated starts are all kept, so a test can tell one initialization from two.
    void Initialize(const std::string& appKey) override { initializedKeys.push_back(appKey); }
    void LoadInterstitial() override { ++interstitialLoads; }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowRewardedVideo(const std::string& placement) override { rewardedShows.push_back(placement); }
    void ShowInterstitial(const std::string& placement) override { interstitialShows.push_back(placement); }
    // Keeps the whole sequence of pauses and resumes; the last element is the current state.
    void SetPaused(bool paused) override { pauses.push_back(paused); }
    void SetPresenter(IAdPresenter* presenter) override { this->presenter = presenter; }

    std::vector<std::string> initializedKeys;
    int interstitialLoads = 0;
    bool rewardedAvailable = false;
    bool interstitialReady = false;
    std::vector<std::string> rewardedShows;
    std::vector<std::string> interstitialShows;
    std::vector<bool> pauses;
    // Borrowed and only stored: the show methods above never call it.
    IAdPresenter* presenter = nullptr;
};

}
