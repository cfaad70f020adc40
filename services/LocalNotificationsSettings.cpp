/*
 * Reads the reminders from JSON, checks their text keys against the string table and expands them
 * into dated deliveries. Load keeps only entries that pass its range checks, and BuildSchedule
 * relies on that, repeating none of them. The kept reminders and their paths grow in step, so one
 * index names the same reminder in both lists, which is how FindProblems points at the right
 * entry.
 */
#include "services/LocalNotificationsSettings.h"

#include "services/StringKeys.h"

namespace MyGame::Services {

void LocalNotificationsSettings::Load(const Engine::JsonReader& json)
{
    _loaded = true;
    json.CheckKnown({ "channelID", "channelName", "channelDescription", "timeLimitEnable", "timeLimitStart",
        "timeLimitEnd", "notifications" });
    json.Read("channelID", _channelID);
    json.Read("channelName", _channelName);
    json.Read("channelDescription", _channelDescription);
    if (_channelID.empty()) {
        json.Warn("channelID", "empty; \"reminders\" is used");
        _channelID = "reminders";
    }
    json.Read("timeLimitEnable", _timeLimitEnable);
    // The hours are read into locals so that a rejected pair leaves the members as they were.
    int start = _timeLimitStart;
    int end = _timeLimitEnd;
    json.Read("timeLimitStart", start);
    json.Read("timeLimitEnd", end);
    // The end may be 24 because it is exclusive: 9 to 24 allows the hours 9 through 23.
    if (start < 0 || start > 23 || end < 0 || end > 24) {
        json.Warn("timeLimitStart",
            Engine::Str("allowed hours ", start, " to ", end,
                " are not hours of a day (start 0 to 23, end 0 to 24); every hour is allowed"));
        _timeLimitEnable = false;
    } else {
        _timeLimitStart = start;
        _timeLimitEnd = end;
    }

    for (const Engine::JsonReader& entry : json.Array("notifications")) {
        entry.CheckKnown({ "titleID", "descriptionID", "RandomValue", "Delay", "Repeat" });
        Notification notification;
        entry.Read("titleID", notification.titleID);
        entry.Read("descriptionID", notification.descriptionID);
        entry.Read("RandomValue", notification.RandomValue);
        entry.Read("Delay", notification.Delay);
        entry.Read("Repeat", notification.Repeat);
        // This only reports; the `continue` after each call is what drops the reminder.
        auto skip
            = [&](std::string_view reason) { entry.WarnAt(entry.Path(), Engine::Str(reason, "; reminder skipped")); };
        if (notification.titleID.empty() || notification.descriptionID.empty()) {
            skip("needs a titleID and a descriptionID");
            continue;
        }
        if (notification.Delay <= 0 || notification.Delay > MaxDelaySeconds) {
            skip(Engine::Str("Delay ", notification.Delay, " is not from 1 to ", MaxDelaySeconds, " seconds"));
            continue;
        }
        if (notification.Repeat < 0 || notification.Repeat > MaxRepeat) {
            skip(Engine::Str("Repeat ", notification.Repeat, " is not from 0 to ", MaxRepeat));
            continue;
        }
        _notifications.push_back(std::move(notification));
        _entries.push_back(entry.Path());
    }
}

void LocalNotificationsSettings::FindProblems(const StringsDb& strings, Engine::ContentProblems& problems) const
{
    const std::string file = Engine::Resources::SettingsFile(ResourceName);
    auto check = [&](const std::string& key, const std::string& where) {
        std::vector<std::string> lacking;
        for (const std::string& locale : strings.Locales())
            if (!strings.Find(key, locale))
                lacking.push_back(locale);
        // A key lacking in every locale is reported once instead of once per locale. The emptiness
        // test matters for a table without locales: both sizes are 0 there, and each key would
        // otherwise be reported as missing.
        if (!lacking.empty() && lacking.size() == strings.Locales().size()) {
            problems.Add(file, where, Engine::Str("key ", key, " is not in the string table"));
            return;
        }
        for (const std::string& locale : lacking)
            problems.Add(file, where, Engine::Str("key ", key, " has no text in locale ", locale));
    };
    for (std::size_t i = 0; i < _notifications.size(); ++i) {
        const Notification& notification = _notifications[i];
        const std::string& entry = _entries[i];
        check(notification.titleID, entry + "/titleID");
        // The keys come from the same helper BuildSchedule uses, so the names checked here are
        // built the same way as the ones delivered.
        for (const std::string& key :
            StringKeys::NotificationBodyKeys(notification.descriptionID, notification.RandomValue))
            check(key, entry + "/descriptionID");
    }
}

bool LocalNotificationsSettings::IsForbidden(int hour) const
{
    if (!_timeLimitEnable)
        return false;
    // With 9 to 21, hours 9 through 20 pass, while 8 and 21 are forbidden.
    return hour < _timeLimitStart || hour >= _timeLimitEnd;
}

std::vector<LocalNotificationsSettings::Delivery> LocalNotificationsSettings::BuildSchedule(
    Engine::WallTime now, const std::function<int(Engine::WallTime)>& localHourOf) const
{
    std::vector<Delivery> schedule;
    // Shared by the whole pass: alternating bodies go "1", "2", "1", ... in scheduling order.
    int alternate = 1;
    for (const Notification& notification : _notifications) {
        // The first delivery is not a repeat, hence the + 1: a Delay of 86400 with Repeat 2 falls
        // due 1, 2 and 3 days after `now`.
        for (int j = 1; j <= notification.Repeat + 1; ++j) {
            Engine::WallTime time = now + std::chrono::seconds(notification.Delay * j);
            // A forbidden hour drops this delivery only, and it does so before the alternation
            // below, so a skipped delivery does not use up a body.
            if (IsForbidden(localHourOf(time)))
                continue;
            std::string key = notification.descriptionID;
            if (notification.RandomValue >= 2) {
                // Starting from 1, the first flip gives index 0, the body "1". The index stays 0
                // or 1 even for a RandomValue above 2, and reminders with a value below 2 leave it
                // untouched.
                alternate = alternate == 1 ? 0 : 1;
                key = StringKeys::NotificationBodyKeys(
                    key, notification.RandomValue)[static_cast<std::size_t>(alternate)];
            }
            schedule.push_back({ notification.titleID, std::move(key), time });
        }
    }
    return schedule;
}

}
