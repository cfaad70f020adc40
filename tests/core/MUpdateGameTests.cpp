/*
 * Tests the version comparison and the model that remembers the newest known game version. Server
 * data goes in through the core's network, the model stores a newer version and raises an event,
 * and its notice is a blocking window whose click opens the store address from the settings. The
 * UpdateGame helper boots a core on an installed version and takes the model through its steps, so
 * each test begins with a working check.
 */
#include "core/update/MUpdateGame.h"

#include "core/network/Network.h"
#include "core/network/ServerData.h"
#include "core/update/GameVersion.h"
#include "core/windows/SystemWindowData.h"
#include "engine/Log.h"
#include "tests/core/helpers/CoreHost.h"
#include "tests/services/helpers/FakeWindows.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using MyGame::Core::IsNewerVersion;
using MyGame::Core::MUpdateGame;

TEST(GameVersion, NewerOnlyWhenBothTextsAreVersionsAndTheKnownOneIsLarger)
{
    struct Case {
        const char* installed;
        const char* known;
        bool newer;
    };
    // Parts compare as numbers from left to right, not as text: 1.10.0 beats 1.9.9 because 10 > 9,
    // although "1" sorts before "9". Leading zeros do not matter, so 001.000.002 counts as 1.0.2.
    const Case cases[] = {
        { "1.2.9", "1.3.0", true },
        { "1.10.0", "1.9.9", false },
        { "1.9.9", "1.10.0", true },
        { "1.0.0", "1.0.0", false },
        { "2.0.0", "1.99.99", false },
        { "1.0.0", "1.0.1", true },
        { "0.0.9", "0.1.0", true },
        { "1.0.0", "001.000.002", true },
        // Anything that is not three decimal parts is no newer version.
        { "1.0.0", "1.1", false },
        { "1.0.0", "2.0.0.0", false },
        { "1.0.0", "2.0.0-beta", false },
        { "1.0.0", " 2.0.0", false },
        { "1.0.0", "2..0", false },
        { "1.0.0", "2.0.", false },
        { "1.0.0", "-2.0.0", false },
        { "1.0.0", "+2.0.0", false },
        { "1.0.0", "v2.0.0", false },
        { "1.0.0", "1.0.1234567890", false },
        { "1.0.0", "", false },
        { "garbage", "9.9.9", false },
        { "", "9.9.9", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " against " + c.known);
        EXPECT_EQ(IsNewerVersion(c.installed, c.known), c.newer);
    }
    // Nine digits are still accepted in a part and fit in an int, while the ten-digit case above
    // is refused.
    EXPECT_EQ(MyGame::Core::GameVersion::Parse("999999999.0.7")->major, 999999999);
}

// The started core with the update check as the registry starts it, on installed 1.2.9.
struct UpdateGame {
    // The installed version is set before Init, because without a stored record the model takes it
    // as the known one.
    UpdateGame()
    {
        core.host.platform.appVersion.version = "1.2.9";
        core.Boot();
        model.Init();
        model.Start();
        raised = model.OnRaiseVersion.Add([this] { ++raises; });
    }
    // Runs before the members are destroyed, so the model is cleared while its core and store
    // still exist.
    ~UpdateGame()
    {
        model.PrepareClear();
        model.Clear();
    }
    // Takes the route of a real server answer, so the test also covers the model's link to the
    // network.
    void Remote(const std::string& version)
    {
        MyGame::Core::ServerData data;
        data.version = version;
        MyGame::Core::GameCore::Instance()->Network()->ReceiveServerData(data);
    }

    // Declared first, so it captures the boot as well and outlives the rest. The subscription
    // comes last and thus ends before the model whose event it listens to.
    Engine::LogCapture log;
    TestHelpers::CoreHost core;
    MUpdateGame model;
    int raises = 0;
    Engine::Subscription raised;
};

TEST(MUpdateGame, ARemoteNewerVersionIsStoredAtOnceAndRaised)
{
    UpdateGame game;
    EXPECT_FALSE(game.model.IsRaiseVersion()) << "without a record the known version is the installed one";
    EXPECT_EQ(game.model.GameVersion(), "1.2.9");

    // The same version as the known one is not newer, so nothing is raised.
    game.Remote("1.2.9");
    EXPECT_EQ(game.raises, 0);
    game.Remote("1.3.0");
    EXPECT_EQ(game.raises, 1);
    EXPECT_TRUE(game.model.IsRaiseVersion());
    game.core.store.DropUnflushed();
    EXPECT_EQ(game.core.store.Get("version"), R"({"GameVersion":"1.3.0"})") << "flushed at once";
}

TEST(MUpdateGame, BadVersionTextsChangeNothingAndNeverBlock)
{
    UpdateGame game;
    game.Remote("1.3.0");
    // Too few parts, too many, a word, and a trailing space. Each leaves 1.3.0 in place and logs
    // one warning, 4 in all.
    for (const char* bad : { "9.9", "9.9.9.9", "nine", "9.9.9 " }) {
        SCOPED_TRACE(bad);
        game.model.TryUpdateData(bad);
        EXPECT_EQ(game.model.GameVersion(), "1.3.0");
    }
    EXPECT_EQ(game.log.Count(Engine::LogLevel::Warning, "is not a version"), 4);

    // A damaged stored text, or a broken installed one, reads as no newer version.
    game.core.store.Set("version", R"({"GameVersion":"2.0.0-rc"})");
    // A second model is needed to read the damaged text, since the first one took its state at its
    // own Init.
    MUpdateGame stored;
    stored.Init();
    EXPECT_FALSE(stored.IsRaiseVersion());
    // The known 1.3.0 was newer than 1.2.9, so the answer changes from true to false here. The
    // installed version is therefore read on each call, not kept from Init.
    game.core.host.platform.appVersion.version = "dev";
    EXPECT_FALSE(game.model.IsRaiseVersion());
    stored.PrepareClear();
}

TEST(MUpdateGame, TheNoticeIsTheBlockingSystemWindowThatOpensTheStore)
{
    UpdateGame game;
    // Written after the boot, so the store address has to be looked up when the notice is shown or
    // clicked.
    game.core.settings.Write("GlobalSettings", R"({"androidStore":"https://turnup.example/get/android","config":{}})");
    TestHelpers::FakeWindows windows;
    game.model.ShowDialog();
    ASSERT_EQ(windows.requests.size(), 1u);
    EXPECT_EQ(windows.requests[0].name, "SystemWindow");
    // The cast to a reference throws if the window was given data of another type, which fails the
    // test.
    const auto& data
        = std::any_cast<const Zembra::Main::Windows::SystemWindowData&>(windows.requests[0].options.Data());
    EXPECT_EQ(data.Type, "update_game");
    EXPECT_TRUE(data.IsBlockWindow);
    // Stands in for the player's press, as the fake windows only record requests and draw nothing.
    data.OnClick();
    EXPECT_EQ(
        game.core.host.platform.urlOpener.opened, std::vector<std::string> { "https://turnup.example/get/android" });
}

}
