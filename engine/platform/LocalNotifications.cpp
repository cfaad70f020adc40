/*
 * Keeps scheduled reminders in memory and logs them, and turns wall times into local calendar text
 * and hours. Both time functions go through LocalCalendar, so they agree on the time zone. An
 * entry stays in the list after its delivery time has passed, until CancelAllScheduled empties it.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/Log.h"

#include <ctime>

namespace Engine {

namespace {
std::tm LocalCalendar(WallTime time)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm calendar {};
    // The _r form fills the caller's struct instead of a shared static one, so calls from several
    // threads do not overwrite each other.
    localtime_r(&seconds, &calendar);
    return calendar;
}
}

std::string LocalTimeText(WallTime time)
{
    std::tm calendar = LocalCalendar(time);
    char text[32];
    // A result of 0 means the text did not fit and the buffer's content is unspecified, so it must
    // not be returned. The usual result takes 16 characters and a terminator.
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &calendar) == 0)
        return "?";
    return text;
}

int LocalHourOf(WallTime time)
{
    return LocalCalendar(time).tm_hour;
}

void DesktopLocalNotifications::Initialize(const std::vector<NotificationChannel>& channels)
{
    // Replaces the earlier channels rather than adding to them.
    _channels = channels;
    for (const NotificationChannel& channel : channels)
        Log::Info(Str("Notifications: channel ", channel.id, " (", channel.name, ")"));
}

void DesktopLocalNotifications::Schedule(const LocalNotification& notification)
{
    _scheduled.push_back(notification);
    Log::Info(Str("Notification scheduled for ", LocalTimeText(notification.deliveryTime), ": ", notification.title,
        " - ", notification.body));
}

void DesktopLocalNotifications::CancelAllScheduled()
{
    // The count has to be logged before the list is cleared; an empty list logs nothing.
    if (!_scheduled.empty())
        Log::Info(Str("Notifications: ", _scheduled.size(), " scheduled cancelled"));
    _scheduled.clear();
}

}
