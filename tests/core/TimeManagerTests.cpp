/*
 * Drives the time manager on a started core with a simulated clock. Time passes in three ways:
 * Tick() runs frames, Background() moves the clock between losing and regaining focus, and
 * RestartProcess() moves it while no timers are loaded. Global timers follow the wall clock
 * through all three, while local ones count just the running frames. Losing focus stores the
 * timers, so tests that expect them back after RestartProcess() call LoseFocus() first. IDs of
 * ended events gather in `ended`, which Load() empties.
 */
#include "core/time/TimeManager.h"

#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/time/Ticks.h"
#include "engine/Log.h"
#include "tests/core/helpers/CoreHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MyGame::Components::Time::ITimeManager;
using MyGame::Components::Time::MaxTicks;
using MyGame::Components::Time::TicksOf;
using MyGame::Core::Game;
using MyGame::Core::GameCore;

constexpr double Day = 24 * 3600;

// The timers running on a started core, with the store to look into and a way to close
// the game and start it again on the same store.
struct Timers : ::testing::Test {
    Timers()
    {
        gameCore = &core.Boot();
        Load();
    }

    // Game::Time() is null between a restart and the next Load(), so this must not be called in
    // that gap.
    ITimeManager& Time() { return *Game::Time(); }
    // A tick is a quarter of a second, so Tick(40) is 10 s. An event that has run out is reported
    // once per tick.
    void Tick(int ticks = 1) { core.host.driver.RunFor(0.25 * ticks); }
    void LoseFocus() { core.Send(Engine::InputEventType::FocusLost); }
    void RegainFocus() { core.Send(Engine::InputEventType::FocusRegained); }
    // The clock jumps in one go with no ticks in between, so the timers learn of the gap when
    // focus returns.
    void Background(double seconds)
    {
        LoseFocus();
        core.host.clock.Advance(seconds);
        RegainFocus();
    }
    // A new process on the same store, `closedSeconds` of wall-clock time later: what was
    // not flushed is lost.
    void RestartProcess(double closedSeconds)
    {
        core.store.DropUnflushed();
        Game::PrepareClear();
        Game::Clear();
        core.host.clock.Advance(closedSeconds);
        // The world outlives the restart and may still be without focus from an earlier
        // LoseFocus(). Focus is given back before Load(), so the new timers do not take it for a
        // return from the background.
        if (!core.host.world.HasFocus())
            RegainFocus();
        Load();
    }
    // Needed after every restart: the time manager is a new one, so the handler has to be added
    // again, and IDs heard from the old one are dropped.
    void Load()
    {
        gameCore->LoadComponents();
        ended.clear();
        onEnd = Time().OnEventEnd.Add([this](const std::string& id) { ended.push_back(id); });
    }
    // The current time in the form the save record uses: a tick count as decimal text.
    std::string Now() const { return std::to_string(TicksOf(core.host.clock.Now())); }

    TestHelpers::CoreHost core { R"({})" };
    GameCore* gameCore = nullptr;
    std::vector<std::string> ended;
    // Declared last and so destroyed first: the handler writes to `ended` and must not outlast it.
    Engine::Subscription onEnd;
};

TEST_F(Timers, GlobalEventCountsTheBackgroundAndEndsWhileTheGameIsClosed)
{
    // The third argument picks wall-clock time over running time, and the fourth decides whether
    // the event is stored and survives a restart.
    ASSERT_TRUE(Time().RegisterEvent("TimeSkipAdvertise", 100, true, true));
    EXPECT_FALSE(Time().RegisterEvent("TimeSkipAdvertise", 5, true, true)) << "the ID is live";
    EXPECT_FALSE(core.store.HasPendingWrites()) << "registration alone writes nothing";
    Background(30);
    EXPECT_EQ(Time().GetRemainingTimeEvent("TimeSkipAdvertise"), 70);

    LoseFocus();
    // 70 s were left and 200 s pass, so the event is overdue on load. It still exists then, and
    // its end is reported by the first tick, after the handler has been added.
    RestartProcess(200);
    EXPECT_TRUE(Time().IsExistEvent("TimeSkipAdvertise"));
    Tick();
    EXPECT_EQ(ended, (std::vector<std::string> { "TimeSkipAdvertise" }));
    Tick(2);
    EXPECT_EQ(ended.size(), 3u) << "reported on every tick until its owner removes it";

    Time().UnRegisterEvent("TimeSkipAdvertise", false);
    EXPECT_FALSE(Time().IsExistEvent("TimeSkipAdvertise"));
    EXPECT_EQ(Time().GetRemainingTimeEvent("TimeSkipAdvertise"), -1);
    Tick(2);
    EXPECT_EQ(ended.size(), 3u);
    gameCore->Save(true);
    EXPECT_EQ(core.store.Get("time"), R"({"Events":[],"Watches":[]})");
}

TEST_F(Timers, LocalEventCountsOnlyWhileTheGameRuns)
{
    ASSERT_TRUE(Time().RegisterEvent("bonus", 60, false, true));
    // 40 ticks take 10 s off the 60, and the 40 further down take another 10, which leaves the 40
    // s expected after the restart.
    Tick(40);
    EXPECT_EQ(Time().GetRemainingTimeEvent("bonus"), 50);
    Background(3600);
    EXPECT_EQ(Time().GetRemainingTimeEvent("bonus"), 50);
    Tick(40);
    // A second focus loss stores what is left then; the hour in the background counts nowhere.
    LoseFocus();
    RestartProcess(Day);
    EXPECT_EQ(Time().GetRemainingTimeEvent("bonus"), 40);
    // A second store and load with no ticks in between: going through the save must not cost any
    // time itself.
    LoseFocus();
    RestartProcess(Day);
    EXPECT_EQ(Time().GetRemainingTimeEvent("bonus"), 40);
}

TEST_F(Timers, ClockSetBackNeverLengthensACountdownAndSetForwardEndsIt)
{
    ASSERT_TRUE(Time().RegisterEvent("global", 100, true, true));
    ASSERT_TRUE(Time().RegisterEvent("local", 100, false, true));
    Tick(40);
    // With the clock a day back, the end time taken as it stands would leave a day and 90 s. The
    // countdown has to keep the 90 s left when focus was lost.
    Background(-Day);
    EXPECT_EQ(Time().GetRemainingTimeEvent("global"), 90) << "the time that was left, not a day";
    EXPECT_EQ(Time().GetRemainingTimeEvent("local"), 90);
    Tick(40);
    Background(0);
    EXPECT_EQ(Time().GetRemainingTimeEvent("global"), 80) << "counted from the clock as it stands now";

    LoseFocus();
    RestartProcess(-Day);
    // Just an upper bound for the global event, whose stored times now lie ahead of the clock. The
    // local one does not depend on the clock and keeps exactly 80.
    EXPECT_LE(Time().GetRemainingTimeEvent("global"), 100) << "never more than its full length";
    EXPECT_EQ(Time().GetRemainingTimeEvent("local"), 80);

    // Jumping past the end brings the global event to 0, not below. The local one ignores the
    // jump, so it is missing from `ended`.
    Background(2 * Day);
    EXPECT_EQ(Time().GetRemainingTimeEvent("global"), 0);
    Tick();
    EXPECT_EQ(ended, (std::vector<std::string> { "global" }));
}

TEST_F(Timers, RestartInTheMiddleOfACountdownGoesOnFromTheStore)
{
    core.host.world.GetScenes().Register("Loader", [](Engine::World&) {});
    ASSERT_TRUE(Time().RegisterEvent("global", 100, true, true));
    ASSERT_TRUE(Time().RegisterEvent("local", 100, false, true));
    ASSERT_TRUE(Time().RegisterEvent("memory only", 100, true, false));
    Tick(40);
    gameCore->Save(true);
    gameCore->RestartGame(false);
    // The old time manager is gone at once, but the restart needs a frame to finish, so Load()
    // comes after the Step().
    EXPECT_EQ(Game::Time(), nullptr);
    core.host.driver.Step();
    Load();
    EXPECT_EQ(Time().GetRemainingTimeEvent("global"), 90);
    EXPECT_EQ(Time().GetRemainingTimeEvent("local"), 90);
    EXPECT_FALSE(Time().IsExistEvent("memory only"));
}

TEST_F(Timers, BadStoredTimesEndTheEventAndRestartTheWatch)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // A stored time has to be plain decimal digits from 0 to MaxTicks. The last case fits 64 bits
    // and still fails, since it is one past that limit.
    const Case cases[] = {
        { "empty", "" },
        { "a word", "soon" },
        { "negative", "-5" },
        { "plus sign", "+5" },
        { "leading blank", " 5" },
        { "trailing blank", "5 " },
        { "fraction", "12.5" },
        { "exponent", "1e5" },
        { "hexadecimal", "0x10" },
        { "beyond 64 bits", "99999999999999999999" },
        { "after the year 9999", std::to_string(MaxTicks + 1) },
    };
    for (const Case& c : cases) {
        for (bool global : { true, false }) {
            SCOPED_TRACE(Engine::Str(c.name, global ? ", global time" : ", local time"));
            std::string flag = global ? "true" : "false";
            // The record carries the bad text three times: as the end of one event, the start of
            // another and the time of the watch. Hence the three warnings expected below.
            core.store.Set("time",
                Engine::Str(R"({"Events":[{"ID":"bad end","TimeEnd":")", c.text, R"(","TimeStart":")", Now(),
                    R"(","IsGlobalTime":)", flag, R"(},{"ID":"bad start","TimeEnd":")", Now(), R"(","TimeStart":")",
                    c.text, R"(","IsGlobalTime":)", flag, R"(}],"Watches":[{"ID":"watch","Time":")", c.text,
                    R"(","IsGlobalTime":)", flag, "}]}"));
            (void)core.store.Flush();
            Engine::LogCapture log;
            RestartProcess(5);
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "save record \"time\""), 3);
            EXPECT_TRUE(log.Contains(Engine::Str('"', c.text, '"')));
            EXPECT_EQ(Time().GetRemainingTimeEvent("bad end"), 0);
            EXPECT_EQ(Time().GetLastTimeWatch("watch"), 0);
            core.host.clock.Advance(3);
            EXPECT_EQ(Time().GetLastTimeWatch("watch"), 3) << "the watch runs again from the load";
            Tick();
            EXPECT_EQ(ended, (std::vector<std::string> { "bad end", "bad start" })) << "their owners hear the end";
            // All passes share one core, so the timers are removed before the next one writes its
            // record.
            Time().UnRegisterEvent("bad end", true);
            Time().UnRegisterEvent("bad start", true);
            Time().UnRegisterWatch("watch");
        }
    }
}

TEST_F(Timers, ExtremeStoredTimesStayInRange)
{
    std::string max = std::to_string(MaxTicks);
    core.store.Set("time",
        Engine::Str(R"({"Events":[{"ID":"far","TimeEnd":")", max, R"(","TimeStart":"0","IsGlobalTime":false},)",
            R"({"ID":"ages","TimeEnd":")", max, R"(","TimeStart":")", Now(), R"(","IsGlobalTime":true}],)",
            R"("Watches":[{"ID":"old","Time":"0","IsGlobalTime":true},{"ID":"long","Time":")", max,
            R"(","IsGlobalTime":false}]})"));
    (void)core.store.Flush();
    Engine::LogCapture log;
    RestartProcess(1);
    // No warning, as 0 and MaxTicks are themselves valid: the range includes both ends.
    EXPECT_TRUE(log.Lines().empty());
    for (const char* id : { "far", "ages" }) {
        // The bound is far beyond what 32 bits can hold, so a result cut to that size would fail
        // here.
        EXPECT_GT(Time().GetRemainingTimeEvent(id), 200000000000LL) << id;
    }
    EXPECT_GT(Time().GetLastTimeWatch("old"), 0);
    EXPECT_GT(Time().GetLastTimeWatch("long"), 0);
    // Sends the extreme values through a store and a second load, where adding them to the current
    // time could overflow.
    LoseFocus();
    RestartProcess(Day);
    EXPECT_TRUE(Time().IsExistEvent("far"));
    EXPECT_GT(Time().GetRemainingTimeEvent("far"), 0);
}

TEST_F(Timers, RemainingTimeRoundsHalvesToEvenAndPausesHold)
{
    ASSERT_TRUE(Time().RegisterEvent("ten", 10, true, false));
    Tick(2);
    EXPECT_EQ(Time().GetRemainingTimeEvent("ten"), 10) << "9.5 goes to the even 10";
    Tick();
    EXPECT_EQ(Time().GetRemainingTimeEvent("ten"), 9) << "9.25";

    EXPECT_TRUE(Time().SetEventPause("ten", true));
    Tick(8);
    EXPECT_EQ(Time().GetRemainingTimeEvent("ten"), 9) << "a paused event does not count down";
    Background(4);
    // 2.75 s of pause and 4 s in the background have passed on the wall clock.
    EXPECT_EQ(Time().GetRemainingTimeEvent("ten"), 3) << "a global-time pause does not lengthen it";
    EXPECT_TRUE(Time().SetEventPause("ten", false));
    // 0.75 s before the pause, 2 s of ticks during it and 4 s in the background leave 3.25 s,
    // which is 13 ticks. Twelve must not end the event, and the next one must.
    Tick(12);
    EXPECT_TRUE(ended.empty());
    Tick();
    EXPECT_EQ(ended, (std::vector<std::string> { "ten" }));
    EXPECT_FALSE(Time().SetEventPause("ten", true)) << "it has run out";
    EXPECT_FALSE(Time().SetEventPause("nothing", true));
    EXPECT_EQ(Time().GetRemainingTimeEvent("nothing"), -1);
}

TEST_F(Timers, EventMarkedForRemovalMakesRoomForANewOneOfTheSameID)
{
    ASSERT_TRUE(Time().RegisterEvent("offer", 5, true, true));
    Time().UnRegisterEvent("offer", false);
    EXPECT_FALSE(Time().IsExistEvent("offer"));
    ASSERT_TRUE(Time().RegisterEvent("offer", 60, true, true));
    gameCore->Save(true);
    // The first and last positions are equal when the ID occurs once. A removed entry still being
    // stored would make them differ.
    EXPECT_EQ(core.store.Get("time")->find("offer"), core.store.Get("time")->rfind("offer"))
        << "only the live one is stored";
    // This tick must clear away the removed entry without touching its namesake. 59.75 s are left,
    // which rounds to 60.
    Tick();
    EXPECT_TRUE(Time().IsExistEvent("offer"));
    EXPECT_EQ(Time().GetRemainingTimeEvent("offer"), 60);

    Time().UnRegisterEvent("offer", false);
    Time().UnRegisterEvent("unknown", false);
    Tick();
    EXPECT_FALSE(Time().IsExistEvent("offer")) << "the second removal takes the live one";
    EXPECT_TRUE(ended.empty());
}

TEST_F(Timers, WatchesCountRealTimeAcrossRestarts)
{
    ASSERT_TRUE(Time().RegisterWatch("global", true, true));
    ASSERT_TRUE(Time().RegisterWatch("local", false, true));
    ASSERT_TRUE(Time().RegisterWatch("memory", false, false));
    // The ID alone decides: it is refused although both flags differ from the live watch.
    EXPECT_FALSE(Time().RegisterWatch("global", false, false));
    core.host.driver.RunFor(10);
    Background(100);
    EXPECT_EQ(Time().GetLastTimeWatch("global"), 110);
    EXPECT_EQ(Time().GetLastTimeWatch("local"), 10) << "the background does not count";
    core.host.driver.RunFor(5);
    LoseFocus();
    RestartProcess(Day);
    // 110 s before, 5 s more of running and the closed day make 86,515 s. The local watch adds
    // just the 5 s.
    EXPECT_EQ(Time().GetLastTimeWatch("global"), static_cast<std::int64_t>(Day) + 115);
    EXPECT_EQ(Time().GetLastTimeWatch("local"), 15);
    EXPECT_FALSE(Time().IsExistWatch("memory"));
    EXPECT_EQ(Time().GetLastTimeWatch("memory"), -1);

    // The watch started a day and 115 s ago, so going back two days puts the clock before its
    // start.
    Background(-2 * Day);
    EXPECT_EQ(Time().GetLastTimeWatch("global"), 0) << "a clock set back before its start gives no negative time";
    Time().UnRegisterWatch("global");
    EXPECT_FALSE(Time().IsExistWatch("global"));
}

}
