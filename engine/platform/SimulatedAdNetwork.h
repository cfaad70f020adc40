#pragma once
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace Engine {

class ContentProblems;
class JsonReader;

// How the simulated network behaves: times in real seconds, the chance that a load
// brings an advertisement, and what a watched video pays. Authored in
// assets/settings/AdNetworkSimulation.json (and a fast variant for end-to-end and soak runs).
struct AdSimulationSettings {
    // Online time one load takes, and the wait before the next load after one brought nothing.
    double loadSeconds = 2;
    double retrySeconds = 10;
    // The chance, from 0 to 1, that a load brings an advertisement.
    double fillRate = 1;
    double rewardedSeconds = 15;
    double interstitialSeconds = 5;
    // When an interstitial's close button appears.
    double interstitialCloseAfterSeconds = 3;
    // How long a finished advertisement waits for its close button before it closes by itself.
    double endCardSeconds = 5;
    std::string rewardName = "reward";
    int rewardAmount = 1;

    // The longest time any of the durations may be set to.
    static constexpr double MaxSeconds = 600;

    // Known members fill the fields; a value out of its range or of the wrong type keeps the
    // default with a warning naming file and member, as does an unknown member.
    static AdSimulationSettings Read(const JsonReader& json);
    // The settings file of that resource name (AdNetworkSimulation, AdNetworkSimulationFast);
    // the defaults when it is missing or unreadable.
    static AdSimulationSettings Load(const std::string& resourceName);
    // The same, with what is wrong handed to `problems` (the content validator).
    static AdSimulationSettings Load(const std::string& resourceName, ContentProblems& problems);
};

// An honest stand-in for an advertising network on platforms that have none (the desktop,
// the browser): advertisements load after a delay while the device is online, with the
// authored fill rate, and show through the game's presenter with a countdown. A rewarded
// video pays (OnRewardedVideoRewarded) only when its countdown ran to the end; closing it
// earlier forfeits the reward. Loads and countdowns stand still while paused.
class SimulatedAdNetwork final : public IAdNetwork {
public:
    explicit SimulatedAdNetwork(IReachability& reachability, AdSimulationSettings settings = {});

    void Configure(const AdSimulationSettings& settings) { _settings = settings; }
    const AdSimulationSettings& Settings() const { return _settings; }
    // The source of the fill draws, uniform in [0, 1); seeded from the system by default.
    void SetRandom(std::function<double()> random) { _random = std::move(random); }

    void Initialize(const std::string& appKey) override;
    void LoadInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    bool IsInterstitialReady() const override;
    void ShowRewardedVideo(const std::string& placement) override;
    void ShowInterstitial(const std::string& placement) override;
    void SetPaused(bool paused) override { _paused = paused; }
    void Update(double realSeconds) override;
    // Detaching the presenter while an advertisement shows closes it (no reward).
    void SetPresenter(IAdPresenter* presenter) override;

    bool IsShowing() const { return _show.has_value(); }
    bool IsInitialized() const { return _initialized; }

private:
    // One advertisement being fetched or held.
    struct Slot {
        bool loading = false;
        bool loaded = false;
        double wait = 0;
    };
    bool IsOnline() const;
    void StartLoad(Slot& slot, double wait);
    // Advances a load; true when it just finished, with `filled` telling whether it brought one.
    bool AdvanceLoad(Slot& slot, double seconds, bool& filled);
    // Puts the advertisement on the presenter, or says why it cannot show.
    bool Show(AdFormat format, const std::string& placement, AdError& error);
    void RequestClose();
    void Finish();
    void ReportRewardedAvailability();

    IReachability& _reachability;
    AdSimulationSettings _settings;
    std::function<double()> _random;
    IAdPresenter* _presenter = nullptr;
    bool _initialized = false;
    bool _paused = false;
    Slot _rewarded;
    Slot _interstitial;
    bool _reportedRewardedAvailable = false;
    bool _interstitialNoFill = false;
    std::optional<AdScreen> _show;
};

}
