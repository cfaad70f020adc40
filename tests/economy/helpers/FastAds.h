#pragma once
#include "engine/platform/SimulatedAdNetwork.h"

namespace TestHelpers {

// Simulated-network timings for tests that play advertisements through: loads in a quarter
// second, one-second videos and interstitials (closable after half a second), and an end
// card that waits for the close button longer than any test does.
inline Engine::AdSimulationSettings FastAdTimings()
{
    Engine::AdSimulationSettings settings;
    settings.loadSeconds = 0.25;
    settings.retrySeconds = 0.5;
    settings.rewardedSeconds = 1;
    settings.interstitialSeconds = 1;
    settings.interstitialCloseAfterSeconds = 0.5;
    settings.endCardSeconds = 30;
    return settings;
}

}
