/*
 * Takes reminder settings from JSON to the platform's notification list. The schedule tests build
 * deliveries from a given leaving time and hour function, without a platform; the Reminders
 * fixture runs the manager in a services host, where losing focus schedules the localized set and
 * regaining it clears the set. The last tests match the settings' string keys with the string
 * table, first with made-up content and then with the authored files.
 */
#include "services/LocalNotificationsManager.h"

#include "engine/platform/LocalNotificationsService.h"
#include "services/LocalNotificationsSettings.h"
#include "services/MSettings.h"
#include "services/StringsManager.h"
#include "tests/services/helpers/ServicesHost.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using MyGame::Services::LocalNotificationsManager;
using MyGame::Services::LocalNotificationsSettings;
using namespace std::chrono_literals;

// 2024-01-01 00:00 UTC, and hours read in UTC, so the tests do not depend on the machine's zone.
const Engine::WallTime Midnight = Engine::FakeWallClock::DefaultStart();
// Hours since Midnight, wrapped to 0 to 23: 34 hours give 10. The remainder of a negative number
// is negative in C++, so 24 is added before the second remainder: one hour before Midnight gives
// -1, then 23.
int UtcHour(Engine::WallTime time)
{
    return static_cast<int>((std::chrono::duration_cast<std::chrono::hours>(time - Midnight).count() % 24 + 24) % 24);
}

// Both arguments are pieces of JSON text. limits holds members without a comma at its end and must
// not be empty, or two commas would meet; notifications holds the list's objects without the
// brackets.
LocalNotificationsSettings Settings(const std::string& limits, const std::string& notifications)
{
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    return LocalNotificationsSettings::FromJson(Engine::Json::parse(R"({"channelID": "reminders", )" + limits
                                                    + R"(, "notifications": [)" + notifications + "]}"),
        "settings/LocalNotificationsSettings.json", problems);
}

// body is the expected descriptionID, with its alternation number added where there is one, and
// not a text that a player reads.
struct Expected {
    std::string body;
    Engine::WallTime time;
};

struct ScheduleCase {
    const char* name;
    std::string limits;
    std::string notifications;
    Engine::WallTime leftAt;
    std::vector<Expected> deliveries;
};

// Delay is in seconds and Repeat counts the deliveries after the first, one Delay apart: left at
// 10:00, this gives hours 34, 58 and 82 from Midnight.
const std::string Daily = R"({"titleID": "t", "descriptionID": "daily", "Delay": 86400, "Repeat": 2})";
const std::string Hours9To21 = R"("timeLimitEnable": true, "timeLimitStart": 9, "timeLimitEnd": 21)";

TEST(LocalNotificationsSchedule, DeliveriesOutsideTheAllowedHoursAreSkipped)
{
    // The limit is applied to the hour of delivery. Daily repeats keep the hour of leaving, so
    // leaving at 22:30 loses all three, while 20:59 still reads as hour 20. In the alternating
    // case a takes 1, b takes 2, c has no RandomValue and gets no number, and d is at 1 again. In
    // the last case late would come at 22:00 and is dropped, so soon takes 1 rather than 2.
    const ScheduleCase cases[] = {
        { "left at 10:00: three days at 10:00", Hours9To21, Daily, Midnight + 10h,
            { { "daily", Midnight + 34h }, { "daily", Midnight + 58h }, { "daily", Midnight + 82h } } },
        { "left at 22:30: none", Hours9To21, Daily, Midnight + 22h + 30min, {} },
        { "left at 20:59: still allowed", Hours9To21, Daily, Midnight + 20h + 59min,
            { { "daily", Midnight + 44h + 59min }, { "daily", Midnight + 68h + 59min },
                { "daily", Midnight + 92h + 59min } } },
        { "no limit: any hour", R"("timeLimitEnable": false, "timeLimitStart": 9, "timeLimitEnd": 21)", Daily,
            Midnight + 3h, { { "daily", Midnight + 27h }, { "daily", Midnight + 51h }, { "daily", Midnight + 75h } } },
        { "alternating bodies share one count", Hours9To21,
            R"({"titleID": "t", "descriptionID": "a", "RandomValue": 2, "Delay": 3600},
               {"titleID": "t", "descriptionID": "b", "RandomValue": 2, "Delay": 7200},
               {"titleID": "t", "descriptionID": "c", "Delay": 7200},
               {"titleID": "t", "descriptionID": "d", "RandomValue": 3, "Delay": 10800})",
            Midnight + 10h,
            { { "a1", Midnight + 11h }, { "b2", Midnight + 12h }, { "c", Midnight + 12h }, { "d1", Midnight + 13h } } },
        { "a reminder never delivered does not advance the count", Hours9To21,
            R"({"titleID": "t", "descriptionID": "late", "RandomValue": 2, "Delay": 43200},
               {"titleID": "t", "descriptionID": "soon", "RandomValue": 2, "Delay": 3600})",
            Midnight + 10h, { { "soon1", Midnight + 11h } } },
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto schedule = Settings(c.limits, c.notifications).BuildSchedule(c.leftAt, UtcHour);
        ASSERT_EQ(schedule.size(), c.deliveries.size());
        for (std::size_t i = 0; i < schedule.size(); ++i) {
            EXPECT_EQ(schedule[i].titleID, "t");
            EXPECT_EQ(schedule[i].descriptionID, c.deliveries[i].body) << i;
            EXPECT_EQ(schedule[i].time, c.deliveries[i].time) << i;
        }
    }
}

TEST(LocalNotificationsSchedule, BadRemindersAreSkippedWithTheEntryNamed)
{
    // Must exist before Settings is called, because the warnings are written during parsing.
    Engine::LogCapture log;
    // The first three reminders break one rule each. The warnings count entries as written, so the
    // dropped ones do not shift the numbers.
    auto settings = Settings(R"("timeLimitEnable": true, "timeLimitStart": 30, "timeLimitEnd": 21)",
        R"({"titleID": "t", "descriptionID": "x", "Delay": 0},
           {"titleID": "t", "descriptionID": "x", "Delay": 60, "Repeat": -1},
           {"titleID": "", "descriptionID": "x", "Delay": 60},
           {"titleID": "t", "descriptionID": "kept", "Delay": 60})");
    ASSERT_EQ(settings.notifications().size(), 1u);
    EXPECT_EQ(settings.notifications()[0].descriptionID, "kept");
    EXPECT_FALSE(settings.IsForbidden(3)) << "hours that are no hours of a day limit nothing";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "LocalNotificationsSettings.json: /notifications/0: Delay 0"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "/notifications/1: Repeat -1"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "/notifications/2: needs a titleID"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "timeLimitStart"), 1);
}

struct Reminders : ::testing::Test {
    TestHelpers::ServicesHost game;
    Engine::LogCapture log;
    Engine::FakeLocalNotifications& platform = game.host.platform.localNotifications;

    // The files are written before ReloadAssets, and the manager is added last, so that it finds
    // settings, strings and language in place when it starts.
    Reminders()
    {
        game.WriteTable(R"({"locales": ["en"]})");
        game.WriteLocale("en", R"({"title": "Cards are waiting", "body1": "First body", "body2": "Second body",
            "comeback": "Come back"})");
        // RandomValue 2 turns the key body into body1 and body2, so the locale has to contain
        // both. One day with one repeat gives two deliveries and seven days without a repeat gives
        // one, three in all.
        game.assets.Write("settings/LocalNotificationsSettings.json", R"({
            "channelID": "reminders", "channelName": "Reminders", "channelDescription": "Daily reminders",
            "timeLimitEnable": false,
            "notifications": [
                {"titleID": "title", "descriptionID": "body", "RandomValue": 2, "Delay": 86400, "Repeat": 1},
                {"titleID": "title", "descriptionID": "comeback", "Delay": 604800}]})");
        game.ReloadAssets();
        MyGame::Services::StringsManager::Instance().ChangeLanguage("en");
        game.core->GetGameObject().AddComponent<LocalNotificationsManager>();
        game.host.driver.Step();
    }
    void Send(Engine::InputEventType type)
    {
        game.host.backend.Push(Engine::InputEvent::Of(type));
        game.host.driver.Step();
    }
};

TEST_F(Reminders, LeavingSchedulesTheLocalizedSetAndComingBackClearsIt)
{
    ASSERT_EQ(platform.channels.size(), 1u);
    EXPECT_EQ(platform.channels[0].name, "Reminders");

    // Read before the step in Send, during which the clock may move, so the checks below allow a
    // second.
    Engine::WallTime left = game.host.clock.Now();
    Send(Engine::InputEventType::FocusLost);
    ASSERT_EQ(platform.scheduled.size(), 3u);
    EXPECT_EQ(platform.scheduled[0].title, "Cards are waiting");
    EXPECT_EQ(platform.scheduled[0].body, "First body");
    EXPECT_EQ(platform.scheduled[1].body, "Second body");
    EXPECT_EQ(platform.scheduled[2].body, "Come back");
    EXPECT_EQ(platform.scheduled[0].channelId, "reminders");
    EXPECT_EQ(platform.scheduled[0].smallIcon, "icon_small");
    EXPECT_EQ(platform.scheduled[0].largeIcon, "icon_large");
    EXPECT_LE(platform.scheduled[0].deliveryTime - left - 24h, 1s);
    EXPECT_LE(platform.scheduled[1].deliveryTime - left - 48h, 1s);

    Send(Engine::InputEventType::FocusRegained);
    EXPECT_TRUE(platform.scheduled.empty());
    // Both counters run from the start, so 1 shows that leaving itself had cancelled nothing.
    EXPECT_EQ(platform.cancels, 1);
    EXPECT_EQ(platform.dismissals, 1);

    game.host.clock.Advance(3600);
    Engine::WallTime leftAgain = game.host.clock.Now();
    Send(Engine::InputEventType::FocusLost);
    ASSERT_EQ(platform.scheduled.size(), 3u);
    EXPECT_EQ(platform.scheduled[0].body, "First body") << "each pass starts its alternation anew";
    EXPECT_LE(platform.scheduled[0].deliveryTime - leftAgain - 24h, 1s);
}

TEST_F(Reminders, NothingIsScheduledWithTheSwitchOff)
{
    // This flips the current state, so the test relies on notifications being on at the start.
    MyGame::Services::MSettings::Instance().SwitchNotificationState();
    Send(Engine::InputEventType::FocusLost);
    EXPECT_TRUE(platform.scheduled.empty());
}

TEST(RemindersWithoutSettings, StayIdle)
{
    // Built without the Reminders fixture, which would write a settings file. Service is null in
    // this state, so a caller has to check it.
    TestHelpers::ServicesHost game;
    Engine::LogCapture log;
    auto& manager = game.core->GetGameObject().AddComponent<LocalNotificationsManager>();
    game.host.driver.Step();
    game.host.backend.Push(Engine::InputEvent::Of(Engine::InputEventType::FocusLost));
    game.host.driver.Step();
    EXPECT_EQ(manager.Service(), nullptr);
    EXPECT_TRUE(game.host.platform.localNotifications.channels.empty());
    EXPECT_TRUE(game.host.platform.localNotifications.scheduled.empty());
}

}

namespace {

TEST(LocalNotificationsContent, KeysTheTableLacksAreNamedByEntryAndLocale)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    TestHelpers::TempAssets assets;
    Engine::LogCapture log;
    // de lacks body2, and gone is in neither locale, which leads to two different reports: a key
    // with no text in one locale, and a key the table does not know.
    assets.Write("settings/Strings.json", R"({"locales": ["en", "de"]})");
    assets.Write("strings/en.json", R"({"title": "T", "body1": "B1", "body2": "B2"})");
    assets.Write("strings/de.json", R"({"title": "T", "body1": "B1"})");
    const auto& strings = MyGame::Services::StringsDb::Instance();
    auto settings = Settings(R"("timeLimitEnable": false)",
        R"({"titleID": "title", "descriptionID": "body", "RandomValue": 2, "Delay": 60},
           {"titleID": "gone", "descriptionID": "body1", "Delay": 60})");
    Engine::ContentProblems problems;
    settings.FindProblems(strings, problems);
    EXPECT_EQ(problems.Describe(),
        "settings/LocalNotificationsSettings.json: /notifications/0/descriptionID: key body2 has no text in locale de\n"
        "settings/LocalNotificationsSettings.json: /notifications/1/titleID: key gone is not in the string table\n");
}

TEST(LocalNotificationsContent, TheAuthoredRemindersHaveTextsInEveryLocale)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    Engine::LogCapture log;
    const auto& settings = LocalNotificationsSettings::Instance();
    // This check and the one for an empty list matter because settings that failed to load, or
    // list no reminders, would have no keys to report and would pass.
    EXPECT_TRUE(settings.IsLoaded());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    EXPECT_FALSE(settings.notifications().empty());
    Engine::ContentProblems problems;
    settings.FindProblems(MyGame::Services::StringsDb::Instance(), problems);
    EXPECT_TRUE(problems.IsEmpty()) << problems.Describe();
}

}
