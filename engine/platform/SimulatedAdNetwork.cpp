/*
 * Runs advertisements as two load slots and at most one show, all moved forward by Update.
 * Initialize must come first: it starts the rewarded load, and until then Update does nothing and
 * no advertisement is available. Show takes a loaded advertisement out of its slot and hands it to
 * the presenter; Finish ends it, whether by timeout, close button or loss of the presenter. While
 * `_show` is set, neither format counts as available. Event handlers may call back into these
 * methods, so the order of state changes and events matters.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Reads a number into `field` only when it lies in [low, high]; otherwise warns and keeps it.
void ReadBounded(const JsonReader& json, std::string_view key, double& field, double low, double high)
{
    double value = field;
    if (!json.Read(key, value))
        return;
    // NaN would pass both range comparisons, since each is false for it, so finiteness is tested
    // separately.
    if (!std::isfinite(value) || value < low || value > high) {
        json.Warn(key, Str("expected a number from ", low, " to ", high, ", got ", value, "; kept ", field));
        return;
    }
    field = value;
}

}

AdSimulationSettings AdSimulationSettings::Read(const JsonReader& json)
{
    // Starts from the defaults, so each member that is absent or rejected keeps its own default
    // and the others still apply.
    AdSimulationSettings settings;
    const double max = MaxSeconds;
    ReadBounded(json, "loadSeconds", settings.loadSeconds, 0, max);
    ReadBounded(json, "retrySeconds", settings.retrySeconds, 0, max);
    ReadBounded(json, "fillRate", settings.fillRate, 0, 1);
    ReadBounded(json, "rewardedSeconds", settings.rewardedSeconds, 0, max);
    ReadBounded(json, "interstitialSeconds", settings.interstitialSeconds, 0, max);
    ReadBounded(json, "interstitialCloseAfterSeconds", settings.interstitialCloseAfterSeconds, 0, max);
    ReadBounded(json, "endCardSeconds", settings.endCardSeconds, 0, max);
    json.Read("rewardName", settings.rewardName);
    // Read into a copy, so that an amount out of range is reported without touching the setting.
    int amount = settings.rewardAmount;
    if (json.Read("rewardAmount", amount)) {
        if (amount < 1 || amount > 1000000)
            json.Warn("rewardAmount", Str("expected a whole number from 1 to 1000000, got ", amount));
        else
            settings.rewardAmount = amount;
    }
    // Must list each member read above; a new setting left out here would be reported as unknown.
    json.CheckKnown({ "loadSeconds", "retrySeconds", "fillRate", "rewardedSeconds", "interstitialSeconds",
        "interstitialCloseAfterSeconds", "endCardSeconds", "rewardName", "rewardAmount" });
    return settings;
}

AdSimulationSettings AdSimulationSettings::Load(const std::string& resourceName)
{
    ContentProblems logged(ContentProblems::Report::ToWarningLog);
    return Load(resourceName, logged);
}

AdSimulationSettings AdSimulationSettings::Load(const std::string& resourceName, ContentProblems& problems)
{
    std::string file = Resources::SettingsFile(resourceName);
    std::optional<Json> json = Resources::LoadJson(file, problems);
    // The loader has already been given `problems`, so a failed load just yields the defaults.
    if (!json)
        return {};
    return Read(JsonReader(*json, file, problems));
}

// The reachability service is held by reference and must outlive the network.
SimulatedAdNetwork::SimulatedAdNetwork(IReachability& reachability, AdSimulationSettings settings)
    : _reachability(reachability)
    , _settings(std::move(settings))
{
    // The generator sits behind a shared pointer because std::function needs a copyable callable;
    // copies of `_random` then continue one sequence instead of repeating the same draws.
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    _random = [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

bool SimulatedAdNetwork::IsOnline() const
{
    return _reachability.GetReachability() != Reachability::NotReachable;
}

void SimulatedAdNetwork::Initialize(const std::string& appKey)
{
    // A second call must not restart the rewarded load or discard a video already loaded.
    if (_initialized)
        return;
    _initialized = true;
    Log::Info(Str("simulated ad network: started", appKey.empty() ? " without an application key" : ""));
    // Rewarded videos load by themselves, as real networks do; interstitials on request.
    StartLoad(_rewarded, _settings.loadSeconds);
}

void SimulatedAdNetwork::LoadInterstitial()
{
    // Asking again while a load runs or an interstitial is held changes nothing, so the wait is
    // not restarted.
    if (!_initialized || _interstitial.loading || _interstitial.loaded)
        return;
    // A load right after one that brought nothing waits the retry time, as networks throttle.
    StartLoad(
        _interstitial, std::exchange(_interstitialNoFill, false) ? _settings.retrySeconds : _settings.loadSeconds);
}

// Depends on the connection at this moment: going offline makes a loaded video unavailable without
// discarding it, and it is available again once online.
bool SimulatedAdNetwork::IsRewardedVideoAvailable() const
{
    return _initialized && _rewarded.loaded && !_show && IsOnline();
}

bool SimulatedAdNetwork::IsInterstitialReady() const
{
    return _initialized && _interstitial.loaded && !_show && IsOnline();
}

// The wait is copied into the slot, so settings changed by Configure affect the next load, not the
// one under way.
void SimulatedAdNetwork::StartLoad(Slot& slot, double wait)
{
    slot.loading = true;
    slot.loaded = false;
    slot.wait = wait;
}

bool SimulatedAdNetwork::AdvanceLoad(Slot& slot, double seconds, bool& filled)
{
    if (!slot.loading)
        return false;
    // With a wait of 2 and updates of 0.5 seconds, the fourth update finishes the load. Time
    // beyond the wait is dropped, and a wait of 0 finishes at the next online update.
    slot.wait -= seconds;
    if (slot.wait > 0)
        return false;
    slot.loading = false;
    // Draws lie in [0, 1), so the strict comparison makes a rate of 1 always fill and a rate of 0
    // never. At 0.5, a draw of 0.3 fills and 0.7 does not.
    filled = _random() < _settings.fillRate;
    slot.loaded = filled;
    return true;
}

void SimulatedAdNetwork::Update(double realSeconds)
{
    // Written as a negated comparison so that NaN is turned away along with negative times.
    if (!_initialized || _paused || !(realSeconds >= 0))
        return;
    // Loads need the network; a load under way waits while the device is offline.
    if (IsOnline()) {
        bool filled = false;
        // Rewarded loads retry by themselves. A filled one is announced by
        // ReportRewardedAvailability at the end of the update.
        if (AdvanceLoad(_rewarded, realSeconds, filled) && !filled)
            StartLoad(_rewarded, _settings.retrySeconds);
        if (AdvanceLoad(_interstitial, realSeconds, filled)) {
            if (filled)
                OnInterstitialReady();
            else {
                // Set before the event, so a handler that calls LoadInterstitial at once already
                // gets the retry wait.
                _interstitialNoFill = true;
                OnInterstitialLoadFailed({ 509, "no fill" });
            }
        }
    }
    // A show needs no connection: its countdown goes on while the device is offline.
    if (_show) {
        _show->elapsed += realSeconds;
        if (_show->format == AdFormat::RewardedVideo && !_show->rewarded && _show->elapsed >= _show->duration) {
            // Marked before the event so the reward is paid once, although later updates still
            // find the countdown finished.
            _show->rewarded = true;
            OnRewardedVideoRewarded({ _show->placement, _settings.rewardName, _settings.rewardAmount });
        }
        // `_show` is tested again because a reward handler may have ended the show, for instance
        // by detaching the presenter. With the defaults a video pays at 15 seconds and closes
        // itself at 20.
        if (_show && _show->elapsed >= _show->duration + _settings.endCardSeconds)
            Finish();
    }
    // One check at the end covers changes from loading, from the connection and from a show that
    // ended.
    ReportRewardedAvailability();
}

void SimulatedAdNetwork::ReportRewardedAvailability()
{
    bool available = IsRewardedVideoAvailable();
    if (available == _reportedRewardedAvailable)
        return;
    // Stored before the event, so a nested call from the handler compares with the new value and
    // does not report the same change twice.
    _reportedRewardedAvailable = available;
    OnRewardedVideoAvailabilityChanged(available);
}

bool SimulatedAdNetwork::Show(AdFormat format, const std::string& placement, AdError& error)
{
    bool rewarded = format == AdFormat::RewardedVideo;
    // Tested first because a running show also makes both availability checks false, which would
    // give the less exact "loaded" error. That second error also covers being offline or not
    // initialized.
    if (_show)
        error = { 3, "another advertisement is showing" };
    else if (!(rewarded ? IsRewardedVideoAvailable() : IsInterstitialReady()))
        error = { 1, rewarded ? "no rewarded video is loaded" : "no interstitial is loaded" };
    else if (!_presenter)
        error = { 2, "nothing can draw the advertisement" };
    else {
        AdScreen screen;
        screen.format = format;
        screen.placement = placement;
        screen.duration = rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds;
        screen.closeAfter = rewarded ? 0 : _settings.interstitialCloseAfterSeconds;
        // The slot is emptied and the show recorded before anything outside is called, so one
        // loaded advertisement cannot be shown twice.
        _show = screen;
        (rewarded ? _rewarded : _interstitial).loaded = false;
        ReportRewardedAvailability();
        // The callback holds `this`, so the presenter must not call it after the network is
        // destroyed.
        _presenter->ShowAd(*_show, [this] { RequestClose(); });
        return true;
    }
    return false;
}

void SimulatedAdNetwork::ShowRewardedVideo(const std::string& placement)
{
    AdError error;
    if (!Show(AdFormat::RewardedVideo, placement, error)) {
        OnRewardedVideoShowFailed(error);
        return;
    }
    OnRewardedVideoOpened();
    // The next video loads while this one plays.
    StartLoad(_rewarded, _settings.loadSeconds);
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& placement)
{
    AdError error;
    if (!Show(AdFormat::Interstitial, placement, error)) {
        OnInterstitialShowFailed(error);
        return;
    }
    OnInterstitialOpened();
    OnInterstitialShowSucceeded();
}

void SimulatedAdNetwork::SetPresenter(IAdPresenter* presenter)
{
    if (presenter == _presenter)
        return;
    // A show exists only with a presenter, so the pointer is valid here. It is cleared before
    // Finish to avoid hiding twice and to keep a closed handler from starting another show on the
    // departing presenter.
    if (_show) {
        _presenter->HideAd();
        _presenter = nullptr;
        Finish();
    }
    _presenter = presenter;
}

void SimulatedAdNetwork::RequestClose()
{
    // A close request may arrive after the show has ended or before closing is allowed; both are
    // ignored.
    if (_show && _show->CanClose())
        Finish();
}

// Requires a running show, which each caller checks. The format is saved first because the reset
// destroys it, and the reset precedes the events so that handlers see no show in progress.
void SimulatedAdNetwork::Finish()
{
    AdFormat format = _show->format;
    _show.reset();
    if (_presenter)
        _presenter->HideAd();
    if (format == AdFormat::RewardedVideo)
        OnRewardedVideoClosed();
    else
        OnInterstitialClosed();
    // A video loaded during the show becomes available only now that `_show` is empty.
    ReportRewardedAvailability();
}

}
