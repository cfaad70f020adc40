#pragma once
#include "core/saves/SaveComponent.h"
#include "services/IRateUs.h"

#include <string_view>
#include <tuple>

namespace MyGame::Services {

// Persisted under "rateus".
struct RateUsState {
    // The player went to the store from the rate-us window.
    bool Rated = false;

    static RateUsState Default() { return {}; }
    static constexpr auto Fields() { return std::tuple { Core::Field("Rated", &RateUsState::Rated) }; }
};

// The rating model. One per process, made on first use; a restart drops it, and with it
// the memory of this run's first request.
class MRateUs : public Core::SaveComponent<RateUsState>, public IRateUs {
public:
    static MRateUs& Instance();

    std::string_view ComponentName() const override { return "rateus"; }
    void Init() { Initialize(); }

    bool IsRate() const override { return State().Rated; }
    void Handle(std::function<void(bool)> onComplete) override;
    void Handle(std::function<bool()> isShow, std::function<void(bool)> onComplete) override;
    void Handle(std::function<bool()> isShow, std::function<void(bool)> onComplete, bool isSkipFirstCall) override;

protected:
    RateUsState CreateDefaultState() const override { return RateUsState::Default(); }
    void ClearComponent() override;

private:
    void ShowWindow(std::function<void(bool)> onComplete);
    void MarkRated();

    // A request to show the window was made in this run.
    bool _wasFirstCall = false;
};

}
