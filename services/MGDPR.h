#pragma once
#include "core/saves/SaveComponent.h"
#include "services/IGDPR.h"

#include <string_view>
#include <tuple>

namespace MyGame::Services {

// Persisted under "gdpr".
struct GDPRState {
    // Consent was given.
    bool Applied = false;

    static GDPRState Default() { return {}; }
    static constexpr auto Fields() { return std::tuple { Core::Field("Applied", &GDPRState::Applied) }; }
};

// The consent model. One per process, made on first use (the loader asks it on start);
// a restart drops it.
class MGDPR : public Core::SaveComponent<GDPRState>, public IGDPR {
public:
    static MGDPR& Instance();

    std::string_view ComponentName() const override { return "gdpr"; }
    void Init() { Initialize(); }

    bool IsApply() const override { return State().Applied; }
    void Handle(std::function<void()> onComplete) override;

protected:
    GDPRState CreateDefaultState() const override { return GDPRState::Default(); }
    void ClearComponent() override;

private:
    void Accept();
};

}
