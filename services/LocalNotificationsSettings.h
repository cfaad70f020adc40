#pragma once
#include "core/settings/MySettingsAsset.h"
#include "engine/WallClock.h"
#include "services/StringsDb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace MyGame::Services {

// The reminders scheduled each time the game goes to the background (resource
// "LocalNotificationsSettings"):
//
//     {"channelID": "reminders", "channelName": "Reminders", "channelDescription": "...",
//      "timeLimitEnable": true, "timeLimitStart": 9, "timeLimitEnd": 21,
//      "notifications": [{"titleID": "str_notification_title_daily",
//                         "descriptionID": "str_notification_daily", "RandomValue": 2,
//                         "Delay": 86400, "Repeat": 2}]}
//
// A reminder is delivered `Delay` seconds after the game left and `Repeat` more times at
// the same distance; deliveries outside the allowed hours (local time, from
// timeLimitStart up to but not including timeLimitEnd) are skipped. A `RandomValue` of 2
// or more alternates the body between the keys descriptionID + "1" and + "2".
// Reminders with a Delay that is not positive or beyond a year, or a Repeat out of 0 to
// 1000, are skipped with a warning naming the entry.
class LocalNotificationsSettings : public Core::MySettingsAsset<LocalNotificationsSettings> {
public:
    static constexpr const char* ResourceName = "LocalNotificationsSettings";
    static constexpr std::int64_t MaxDelaySeconds = 366LL * 24 * 3600;
    static constexpr int MaxRepeat = 1000;

    struct Notification {
        std::string titleID;
        std::string descriptionID;
        int RandomValue = 0;
        std::int64_t Delay = 0;
        int Repeat = 0;
    };

    // One delivery of the schedule: the text keys and when it is due.
    struct Delivery {
        std::string titleID;
        std::string descriptionID;
        Engine::WallTime time;
    };

    void Load(const Engine::JsonReader& json);

    // False for the empty asset of a missing or unreadable file.
    bool IsLoaded() const { return _loaded; }
    const std::string& channelID() const { return _channelID; }
    const std::string& channelName() const { return _channelName; }
    const std::string& channelDescription() const { return _channelDescription; }
    bool timeLimitEnable() const { return _timeLimitEnable; }
    int timeLimitStart() const { return _timeLimitStart; }
    int timeLimitEnd() const { return _timeLimitEnd; }
    const std::vector<Notification>& notifications() const { return _notifications; }

    // Whether a delivery at this hour of the day (0 to 23) is outside the allowed hours.
    bool IsForbidden(int hour) const;

    // Every delivery of one pass to the background that starts at `now`, in scheduling
    // order; `localHourOf` gives the device's hour of the day of a moment.
    std::vector<Delivery> BuildSchedule(
        Engine::WallTime now, const std::function<int(Engine::WallTime)>& localHourOf) const;

    // Text keys of the reminders that some locale of the table has no text for, each named
    // by its entry ("/notifications/1/descriptionID").
    void FindProblems(const StringsDb& strings, Engine::ContentProblems& problems) const;

private:
    std::string _channelID;
    std::string _channelName;
    std::string _channelDescription;
    bool _timeLimitEnable = false;
    int _timeLimitStart = 0;
    int _timeLimitEnd = 24;
    std::vector<Notification> _notifications;
    // Where each kept reminder was read, for messages.
    std::vector<std::string> _entries;
    bool _loaded = false;
};

}
