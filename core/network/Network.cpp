/*
 * Tracks whether the device is online and holds the latest remote record. Each tick compares the
 * platform's reachability with the stored value and raises an event when the online state flips.
 * Records enter as text or ready-made, and both routes end in the same store-and-notify step.
 */
#include "core/network/Network.h"

#include "core/registry/GameCore.h"
#include "core/settings/Config.h"
#include "engine/Log.h"

namespace MyGame::Core {

namespace {
constexpr const char* ServerDisabled = "Connection with server disabled!";
}

// The starting reachability is read here without raising an event, so listeners must ask IsOnline
// for the initial state.
Network::Network(Engine::Event<float>& tick, Engine::IReachability& reachability, Engine::IAppVersion& appVersion)
    : _reachability(reachability)
    , _appVersion(appVersion)
    , _networkReachability(reachability.GetReachability())
{
    _tick = tick.Add([this](float) { CheckReachability(); });
}

void Network::SendRequest()
{
    if (!Config::Instance().connectionServerEnabled)
        Engine::Log::Warning(ServerDisabled);
}

std::string Network::GetGameVersion()
{
    if (!Config::Instance().connectionServerEnabled) {
        Engine::Log::Warning(ServerDisabled);
    } else if (!_serverData) {
        // A record that is present but has an empty version falls through to the installed version
        // without a message.
        GameCore::Log("Server Data is null");
    } else if (!_serverData->version.empty()) {
        return _serverData->version;
    }
    return _appVersion.GetVersion();
}

void Network::ReceiveServerData(const ServerData& data)
{
    // Stored before the event, so a listener calling GetServerData already sees the new record.
    _serverData = data;
    // Listeners get the kept copy: one of them may hand in the next record meanwhile.
    ServerData current = *_serverData;
    OnRefreshServerData.Emit(current);
}

bool Network::ReceiveServerData(std::string_view json, std::string_view source)
{
    std::optional<ServerData> data = ServerData::FromJson(json, source);
    if (!data)
        return false;
    ReceiveServerData(*data);
    return true;
}

void Network::CheckReachability()
{
    Engine::Reachability now = _reachability.GetReachability();
    if (now == _networkReachability)
        return;
    // Must be taken before the assignment below, since IsOnline reads the stored value. Storing
    // before emitting lets listeners see the new state.
    bool wasOnline = IsOnline();
    _networkReachability = now;
    // A move between carrier and local network updates the stored value but raises nothing,
    // because both count as online.
    if (wasOnline == IsOnline())
        return;
    if (wasOnline)
        OnOffline.Emit();
    else
        OnOnline.Emit();
}

}
