#pragma once
#include <functional>

namespace MyGame::Services {

// The player's consent to the terms of use and the privacy policy, asked once.
class IGDPR {
public:
    virtual ~IGDPR() = default;
    // True once consent was given.
    virtual bool IsApply() const = 0;
    // Calls `onComplete` at once when consent was given; otherwise opens the consent
    // window, and its closing (whatever closed it) counts as consent, stored with a flush,
    // before `onComplete` runs.
    virtual void Handle(std::function<void()> onComplete) = 0;
};

// What the consent window is opened with: the actions of its two links.
struct GDPRWindowData {
    std::function<void()> TermsOfUseAction;
    std::function<void()> PrivacyPolicyAction;
};

}
