#pragma once
#include "engine/platform/Platform.h"

#include <chrono>
#include <string>
#include <vector>

namespace Engine {

// One network interface as the system lists it.
struct NetworkInterface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    // Holds an IPv4 or IPv6 address that is neither loopback nor link-local.
    bool hasRoutableAddress = false;
};

// Reachable when an interface that is up and running holds a routable address: through
// the carrier for mobile-broadband interfaces (wwan*, ppp*, rmnet*), otherwise through
// a local network, which wins when both are present.
Reachability ReachabilityOf(const std::vector<NetworkInterface>& interfaces);

// Reads the system's own view of its interfaces (getifaddrs): no traffic is sent and the
// call does not wait on the network. The answer is kept for a short while, so asking every
// quarter second costs next to nothing.
class DesktopReachability final : public IReachability {
public:
    explicit DesktopReachability(std::chrono::milliseconds refreshInterval = std::chrono::seconds(1))
        : _refreshInterval(refreshInterval)
    {
    }

    Reachability GetReachability() override;
    // The interfaces as the system lists them now.
    static std::vector<NetworkInterface> ListInterfaces();

private:
    std::chrono::milliseconds _refreshInterval;
    std::chrono::steady_clock::time_point _lastRead;
    bool _hasReading = false;
    Reachability _reading = Reachability::NotReachable;
};

}
