/*
 * Derives reachability from the system's interface list. When the cached reading is older than the
 * interval, GetReachability has ListInterfaces gather the entries, with IsRoutable judging the
 * addresses, and ReachabilityOf reduce them to one answer. A failed listing gives an empty list,
 * which reads as not reachable.
 */
#include "engine/platform/DesktopReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Engine {

namespace {

bool IsRoutable(const sockaddr* address)
{
    // An interface can be listed without an address.
    if (!address)
        return false;
    if (address->sa_family == AF_INET) {
        // In host order the first octet is the top byte: 0x7f000001 shifted right by 24 gives 127.
        std::uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        bool loopback = (ip >> 24) == 127;
        bool linkLocal = (ip >> 16) == 0xa9fe; // 169.254.0.0/16
        return ip != 0 && !loopback && !linkLocal;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        // Matches the ten-bit prefix fe80::/10: the mask keeps the second byte's top two bits, so
        // 0x80 to 0xbf all match.
        bool linkLocal = ip.s6_addr[0] == 0xfe && (ip.s6_addr[1] & 0xc0) == 0x80;
        return !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_UNSPECIFIED(&ip) && !linkLocal;
    }
    return false;
}

bool IsCarrierInterface(const std::string& name)
{
    for (const char* prefix : { "wwan", "ppp", "rmnet" })
        if (name.starts_with(prefix))
            return true;
    return false;
}

}

Reachability ReachabilityOf(const std::vector<NetworkInterface>& interfaces)
{
    bool carrier = false;
    for (const auto& item : interfaces) {
        if (!item.up || !item.running || item.loopback || !item.hasRoutableAddress)
            continue;
        if (!IsCarrierInterface(item.name))
            return Reachability::ViaLocalNetwork;
        // Only remembered, because a local network later in the list still wins.
        carrier = true;
    }
    return carrier ? Reachability::ViaCarrierNetwork : Reachability::NotReachable;
}

std::vector<NetworkInterface> DesktopReachability::ListInterfaces()
{
    std::vector<NetworkInterface> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return interfaces;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name)
            continue;
        std::string name = entry->ifa_name;
        // getifaddrs lists an interface once per address, so entries are merged by name and one
        // routable address is enough. The pointer is looked up anew for each entry, since
        // push_back may move the elements.
        NetworkInterface* item = nullptr;
        for (auto& known : interfaces)
            if (known.name == name)
                item = &known;
        if (!item) {
            interfaces.push_back({ name });
            item = &interfaces.back();
        }
        item->up = item->up || (entry->ifa_flags & IFF_UP);
        item->running = item->running || (entry->ifa_flags & IFF_RUNNING);
        item->loopback = item->loopback || (entry->ifa_flags & IFF_LOOPBACK);
        item->hasRoutableAddress = item->hasRoutableAddress || IsRoutable(entry->ifa_addr);
    }
    freeifaddrs(list);
    return interfaces;
}

Reachability DesktopReachability::GetReachability()
{
    auto now = std::chrono::steady_clock::now();
    // The flag forces the first read, whatever time _lastRead starts with.
    if (!_hasReading || now - _lastRead >= _refreshInterval) {
        _reading = ReachabilityOf(ListInterfaces());
        _lastRead = now;
        _hasReading = true;
    }
    return _reading;
}

}
