#pragma once
#include "economy/AdvertisePlacement.h"

#include <functional>

namespace MyGame::Economy {

struct Reward;

// Whether an advertisement may be shown at a placement, and showing it. Every Play ends in
// exactly one call of its completion: true only when an interstitial was shown and closed
// or a rewarded video ran to its reward; false at once when nothing could be shown.
class IAdvertise {
public:
    virtual ~IAdvertise() = default;

    virtual bool IsAvailable(AdvertisePlacement placement) = 0;
    virtual void Play(AdvertisePlacement placement, std::function<void(bool)> onComplete) = 0;
    // Starts or extends the advertisement-free timer by reward.Count days.
    virtual void Skip(const Reward& reward) = 0;
};

}
