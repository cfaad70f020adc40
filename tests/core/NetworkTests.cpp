/*
 * Drives a Network through fakes for the tick, the reachability and the installed version, and
 * checks its events, the version it reports and the server records it accepts. The fixture owns
 * the world, the settings and the fakes, and each test builds its own Network on them, so no
 * record carries over between tests. A record arrives through ReceiveServerData, either as a ready
 * ServerData or as JSON text with a source name for the log. A good one replaces the stored record
 * and raises OnRefreshServerData; a bad one changes nothing.
 */
#include "core/network/Network.h"

#include "engine/Log.h"
#include "engine/platform/FakePlatform.h"
#include "tests/core/helpers/SettingsFolder.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Reachability;
using MyGame::Core::Network;
using MyGame::Core::ServerData;

struct NetworkFixture : ::testing::Test {
    // First, so what follows is made in its world.
    Engine::Headless host;
    // The body runs after all members are built, so the settings are written before a test creates
    // its Network.
    NetworkFixture()
    {
        settings.Write("GlobalSettings", R"({"config": {"logEnabled": true, "connectionServerEnabled": true}})");
    }
    TestHelpers::SettingsFolder settings;
    Engine::Event<float> tick;
    Engine::FakeReachability reachability;
    Engine::FakeAppVersion appVersion;
};

TEST_F(NetworkFixture, RaisesOnlyWhenGoingOnOrOffLine)
{
    // Set before the Network exists, so it starts on line and the first change in the loop is no
    // transition.
    reachability.reachability = Reachability::ViaLocalNetwork;
    Network network(tick, reachability, appVersion);
    std::vector<std::string> heard;
    auto online = network.OnOnline.Add([&] { heard.push_back("online"); });
    auto offline = network.OnOffline.Add([&] { heard.push_back("offline"); });
    EXPECT_TRUE(network.IsOnline());

    // From the local network, the carrier and the local network again keep it on line, so nothing
    // is raised. The first NotReachable raises "offline", the repeated one is silent, and the
    // carrier then raises "online": five ticks, two events.
    for (Reachability next : { Reachability::ViaCarrierNetwork, Reachability::ViaLocalNetwork,
             Reachability::NotReachable, Reachability::NotReachable, Reachability::ViaCarrierNetwork }) {
        reachability.reachability = next;
        tick.Emit(0.25f);
    }
    EXPECT_EQ(heard, (std::vector<std::string> { "offline", "online" }));
    EXPECT_EQ(network.GetReachability(), Reachability::ViaCarrierNetwork);
}

TEST_F(NetworkFixture, VersionComesFromTheRecordOnlyWhenTheServerIsEnabled)
{
    // The installed version is the fallback, and it differs from both the empty text and the 1.3.0
    // sent later, so each result shows its source.
    appVersion.version = "1.2.9";
    Network network(tick, reachability, appVersion);
    Engine::LogCapture log;
    EXPECT_EQ(network.GetGameVersion(), "1.2.9");
    EXPECT_TRUE(log.Contains("Server Data is null"));

    ServerData newer;
    newer.version = "1.3.0";
    network.ReceiveServerData(newer);
    EXPECT_EQ(network.GetGameVersion(), "1.3.0");
    network.ReceiveServerData(ServerData {});
    EXPECT_EQ(network.GetGameVersion(), "1.2.9") << "a record without a version leaves the installed one";

    // Rewritten while the Network is alive: the switch must take effect without building a new
    // one.
    settings.Write("GlobalSettings", R"({"config": {"connectionServerEnabled": false}})");
    network.ReceiveServerData(newer);
    // Drops whatever was logged so far, so the two warnings counted below come from GetGameVersion
    // and SendRequest alone.
    log.Clear();
    EXPECT_EQ(network.GetGameVersion(), "1.2.9");
    network.SendRequest();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Connection with server disabled!"), 2);
}

TEST_F(NetworkFixture, TakesAGoodRecordFromJsonAndRaisesTheRefresh)
{
    Network network(tick, reachability, appVersion);
    std::vector<ServerData> refreshed;
    auto refresh = network.OnRefreshServerData.Add([&](const ServerData& data) { refreshed.push_back(data); });
    Engine::LogCapture log;
    // The second level has no adsTypes, which must read as an empty list and not as a fault. The
    // unknown member must not even cause a warning, since the log is expected to stay empty.
    ASSERT_TRUE(network.ReceiveServerData(R"({
        "version": "2.0.10", "eventName": "christmas",
        "adsLevels": [{"level": 0, "adsTypes": ["interstitial"]}, {"level": 12}],
        "disabledPlacements": ["after_win"],
        "comment": "members the game does not know are ignored"
    })",
        "server.json"));
    EXPECT_TRUE(log.Lines().empty());
    ServerData expected { "2.0.10", "christmas", { { 0, { "interstitial" } }, { 12, {} } }, { "after_win" } };
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0], expected);
    ASSERT_NE(network.GetServerData(), nullptr);
    EXPECT_EQ(*network.GetServerData(), expected);
}

TEST_F(NetworkFixture, RejectsBadRecordsWholeWithOneWarning)
{
    // The warning is a part of the expected log text; it starts with the path of the faulty
    // member, where "/" is the record itself.
    struct Case {
        const char* name;
        std::string text;
        const char* warning;
    };
    // The numbers sit at the edges of their types: 4294967296 is 2^32, which would become 0 if it
    // were cut to 32 bits. The blank text is no JSON either, so its "bytes long" warning shows
    // that the length is checked before parsing. The deep nesting must end in an ordinary refusal
    // and not exhaust the stack.
    const Case cases[] = {
        { "not JSON", R"({"version": "1.0.0")", "not valid JSON" },
        { "not an object", R"(["1.0.0"])", "/: expected an object" },
        { "version of a wrong type", R"({"version": 2})", "/version: expected a text" },
        { "version with two parts", R"({"version": "1.2"})", "/version: expected major.minor.patch" },
        { "version with a letter", R"({"version": "1.2.x"})", "/version: expected major.minor.patch" },
        { "version part too large", R"({"version": "1.2.99999999999"})", "/version: expected major.minor.patch" },
        { "event name a number", R"({"version": "1.0.0", "eventName": 1})", "/eventName: expected a text" },
        { "ads levels not a list", R"({"adsLevels": {"level": 1}})", "/adsLevels: expected a list" },
        { "ads level not an object", R"({"adsLevels": [3]})", "/adsLevels/0: expected an object" },
        { "level negative", R"({"adsLevels": [{"level": -1}]})", "/adsLevels/0/level: expected a level" },
        { "level beyond int", R"({"adsLevels": [{"level": 4294967296}]})", "/adsLevels/0/level: expected a level" },
        { "level fractional", R"({"adsLevels": [{"level": 1.5}]})", "/adsLevels/0/level: expected a whole number" },
        { "ads type a number", R"({"adsLevels": [{"level": 1, "adsTypes": ["video", 7]}]})",
            "/adsLevels/0/adsTypes/1: expected a text" },
        { "placements not a list", R"({"disabledPlacements": "after_win"})", "/disabledPlacements: expected a list" },
        { "too long", std::string(ServerData::MaxTextBytes + 1, ' '), "bytes long" },
        { "deeply nested", std::string(100000, '[') + std::string(100000, ']'), "/: expected an object" },
    };
    Network network(tick, reachability, appVersion);
    ASSERT_TRUE(network.ReceiveServerData(R"({"version": "1.5.0", "eventName": "christmas"})", "first.json"));
    // A copy, since the pointer leads to the Network's own record, which a wrongly accepted case
    // would change.
    ServerData kept = *network.GetServerData();
    int refreshes = 0;
    // Added after the good record, so its refresh is not counted and the total must stay 0.
    auto refresh = network.OnRefreshServerData.Add([&](const ServerData&) { ++refreshes; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        EXPECT_FALSE(network.ReceiveServerData(c.text, "bad.json"));
        // One warning in all and one that matches means that the matching warning is the only one.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.warning), 1)
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_TRUE(log.Contains("bad.json"));
    }
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(*network.GetServerData(), kept) << "the last good record stays";
}

}
