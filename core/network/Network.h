#pragma once
#include "core/network/ServerData.h"
#include "engine/Event.h"
#include "engine/platform/Platform.h"

#include <optional>
#include <string>
#include <string_view>

namespace MyGame::Core {

// The network state the core offers as its Network service: watches the platform's
// reachability on the core's quarter-second tick, and is the one door through which a
// remote configuration record enters the game. The game sends no request of its own.
class Network {
public:
    // Subscribes to `tick` (the core's OnUpdateEachTime) for as long as it lives.
    Network(Engine::Event<float>& tick, Engine::IReachability& reachability, Engine::IAppVersion& appVersion);
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Reachable through the carrier's network or a local network.
    bool IsOnline() const { return _networkReachability != Engine::Reachability::NotReachable; }
    Engine::Reachability GetReachability() const { return _networkReachability; }

    // Warns "Connection with server disabled!" when Config.connectionServerEnabled is off;
    // otherwise nothing: there is no server to ask.
    void SendRequest();
    // The remote record's version when the connection is enabled and a record with a
    // version arrived; otherwise the installed version (with the warning when disabled,
    // "Server Data is null" through GameCore::Log when no record is there).
    std::string GetGameVersion();
    // The last record that arrived, or nullptr.
    const ServerData* GetServerData() const { return _serverData ? &*_serverData : nullptr; }

    // Takes a record, keeps it and raises OnRefreshServerData.
    void ReceiveServerData(const ServerData& data);
    // Parses outside input (see ServerData::FromJson) and takes the record. A rejected
    // text changes nothing and returns false.
    bool ReceiveServerData(std::string_view json, std::string_view source);

    Engine::Event<> OnOnline;
    Engine::Event<> OnOffline;
    Engine::Event<const ServerData&> OnRefreshServerData;

private:
    void CheckReachability();

    Engine::IReachability& _reachability;
    Engine::IAppVersion& _appVersion;
    Engine::Reachability _networkReachability;
    std::optional<ServerData> _serverData;
    Engine::Subscription _tick;
};

}
