/*
 * Checks the core's helpers and its component on a bare host, without going through the full
 * start. The random draws are tested for bounds, coverage and replay from a seed, logging for
 * obeying the config, and OpenURL for turning addresses away before the platform sees them. The
 * last tests cover the single instance, which appears and ends with its component, the order of
 * registrations, and the delivery of events. A host has to exist before the random source or the
 * services are used.
 */
#include "core/registry/GameCore.h"

#include "core/random/GameRandom.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "tests/core/helpers/SettingsFolder.h"
#include "tests/engine/helpers/Misuse.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

using MyGame::Core::GameCore;

TEST(GameCoreRandom, StaysWithinItsBounds)
{
    // The world whose random source the test draws from.
    Engine::Headless host;
    // A fixed seed makes the draws the same on each run, so the coverage check below cannot fail
    // by chance.
    MyGame::Core::GameRandom().Seed(20240101);
    // The fields left and right are the arguments as passed; low and high are the smallest and
    // largest results allowed, both included. So [0, 6) becomes 0 to 5.
    struct Case {
        const char* name;
        int left;
        int right;
        bool inclusive;
        int low;
        int high;
    };
    const Case cases[] = {
        { "[0, 6)", 0, 6, false, 0, 5 },
        { "[-3, 2)", -3, 2, false, -3, 1 },
        { "[1, 6]", 1, 6, true, 1, 6 },
        { "[-2, 0]", -2, 0, true, -2, 0 },
        { "empty [5, 5) yields its lower bound", 5, 5, false, 5, 5 },
        { "reversed [7, 3) yields its lower bound", 7, 3, false, 7, 7 },
        { "[3, 3] yields 3", 3, 3, true, 3, 3 },
        { "the whole int range", INT_MIN, INT_MAX, true, INT_MIN, INT_MAX },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int value = c.inclusive ? GameCore::GetRandomValueInRange(c.left, c.right)
                                    : GameCore::GetRandomValue(c.left, c.right);
            ASSERT_GE(value, c.low);
            ASSERT_LE(value, c.high);
            seen.insert(value);
        }
        // Widened first because INT_MAX - INT_MIN does not fit in an int. Only small ranges are
        // checked for full coverage: [-3, 2) must yield -3 to 1, so 1 - (-3) + 1 = 5 different
        // values in 2000 draws.
        if (static_cast<long long>(c.high) - c.low < 10) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1)) << "every value turns up";
        }
    }
    // With a single bound the range starts at 0, and a bound of zero or less leaves nothing to
    // draw from, so the answer is 0.
    EXPECT_EQ(GameCore::GetRandomValue(0), 0);
    EXPECT_EQ(GameCore::GetRandomValue(-4), 0);
    for (int i = 0; i < 200; ++i)
        ASSERT_LT(GameCore::GetRandomValue(3), 3);
}

TEST(GameCoreRandom, SeedReplaysTheSequence)
{
    // The world whose random source the test draws from.
    Engine::Headless host;
    auto draw = [] {
        std::vector<int> values;
        // Twenty draws out of 52 values make it practically impossible for two unrelated sequences
        // to match.
        for (int i = 0; i < 20; ++i)
            values.push_back(GameCore::GetRandomValueInRange(1, 52));
        return values;
    };
    MyGame::Core::GameRandom().Seed(7);
    auto first = draw();
    MyGame::Core::GameRandom().Seed(7);
    EXPECT_EQ(draw(), first);
}

TEST(GameCoreLog, WritesOnlyWhenTheConfigSaysSo)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    for (bool enabled : { true, false }) {
        // Made anew for each pass, so the setting written for the enabled case does not linger
        // into the disabled one.
        TestHelpers::SettingsFolder folder;
        folder.Write("GlobalSettings", enabled ? R"({"config": {"logEnabled": true}})" : R"({"config": {}})");
        Engine::LogCapture log;
        GameCore::Log("OnFocusLost");
        GameCore::Log(Engine::Str("Move type: ", 3));
        if (enabled) {
            // An ASSERT, since the lines are indexed next and a missing one would be read out of
            // bounds.
            ASSERT_EQ(log.Lines().size(), 2u);
            EXPECT_EQ(log.Lines()[0].text, "OnFocusLost");
            EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
            EXPECT_EQ(log.Lines()[1].text, "Move type: 3");
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(GameCoreOpenURL, OpensOnlyWebAddresses)
{
    Engine::Headless host;
    host.world.CreateObject("[MainCore]").AddComponent<GameCore>();
    Engine::LogCapture log;
    EXPECT_TRUE(GameCore::OpenURL("https://turnup.example/privacy"));
    // Covers a local file, a script, an empty text, another scheme and an address without a
    // scheme. Each is refused with one warning, which gives the 5 counted below.
    for (const char* refused :
        { "file:///home/player/.ssh/id_rsa", "javascript:alert(1)", "", "sms:123", "turnup.example" })
        EXPECT_FALSE(GameCore::OpenURL(refused)) << refused;
    EXPECT_EQ(host.platform.urlOpener.opened, (std::vector<std::string> { "https://turnup.example/privacy" }));
    EXPECT_TRUE(host.platform.urlOpener.refused.empty()) << "refused before the platform is asked";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "only http and https addresses are opened"), 5);
}

// Holds a reference to the test's journal, so the journal must be declared first and outlive it.
struct Dependent : MyGame::Core::IDependentComponent {
    explicit Dependent(std::vector<std::string>& journal, std::string name)
        : journal(journal)
        , name(std::move(name))
    {
    }
    void PrepareClear() override { journal.push_back(name + ":prepare"); }
    void Clear() override { journal.push_back(name + ":clear"); }
    std::vector<std::string>& journal;
    std::string name;
};

TEST(GameCore, InstanceLivesWithTheComponentAndKeepsRegistrations)
{
    EXPECT_EQ(GameCore::Instance(), nullptr);
    Engine::Headless host;
    auto& object = host.world.CreateObject("[MainCore]");
    auto& core = object.AddComponent<GameCore>();
    EXPECT_EQ(GameCore::Instance(), &core);

    // A second core is reported as misuse and must not take over the instance.
    EXPECT_MISUSE(host.world.CreateObject("Second").AddComponent<GameCore>(), "a core already lives");
    EXPECT_EQ(GameCore::Instance(), &core) << "the first core stays the instance";

    std::vector<std::string> journal;
    Dependent settings(journal, "settings"), strings(journal, "strings");
    core.Register(settings);
    core.Register(strings);
    // Compares addresses: the core keeps pointers to the registered objects, in the order they
    // came.
    EXPECT_EQ(core.GetDependentComponents(), (std::vector<MyGame::Core::IDependentComponent*> { &settings, &strings }));

    object.Destroy();
    // The object's end is checked after a step. This also ends the core before the local
    // components it points to go out of scope.
    host.driver.Step();
    EXPECT_EQ(GameCore::Instance(), nullptr);
}

TEST(GameCore, EventsReachTheirListeners)
{
    Engine::Headless host;
    auto& core = host.world.CreateObject("[MainCore]").AddComponent<GameCore>();
    float tick = 0;
    int saves = 0;
    auto onTick = core.OnUpdateEachTime.Add([&](float seconds) { tick = seconds; });
    auto onSave = core.OnSave.Add([&] { ++saves; });
    core.OnUpdateEachTime.Emit(0.25f);
    core.OnSave.Emit();
    // An event without listeners may be raised freely; the counts below show that it does not
    // touch the other events.
    core.OnFocusRecieve.Emit();
    EXPECT_FLOAT_EQ(tick, 0.25f);
    EXPECT_EQ(saves, 1);
}

}
