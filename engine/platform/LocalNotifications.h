#pragma once
#include "engine/WallClock.h"

#include <string>
#include <vector>

namespace Engine {

// A channel notifications are posted on (the phone groups and mutes them by channel).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// One reminder to deliver while the game is away.
struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string body;
    // When it is due, as a point on the device's calendar clock.
    WallTime deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
};

// The device's local-notifications service: reminders scheduled for later, removed when
// the player is back. Game code reaches it through the world's platform services.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    // Removes every scheduled notification that has not been delivered.
    virtual void CancelAllScheduled() = 0;
    // Removes every delivered notification still on show.
    virtual void DismissAllShown() = 0;
    // The scheduled notifications, in the order they were scheduled.
    virtual std::vector<LocalNotification> GetScheduled() const = 0;
};

// The desktop has no reminders of its own: it keeps what is scheduled in a list (which the
// developer tools show) and writes each one to the log.
class DesktopLocalNotifications final : public ILocalNotifications {
public:
    void Initialize(const std::vector<NotificationChannel>& channels) override;
    void Schedule(const LocalNotification& notification) override;
    void CancelAllScheduled() override;
    void DismissAllShown() override { }
    std::vector<LocalNotification> GetScheduled() const override { return _scheduled; }

private:
    std::vector<NotificationChannel> _channels;
    std::vector<LocalNotification> _scheduled;
};

// Records every call for tests; writes nothing.
class FakeLocalNotifications final : public ILocalNotifications {
public:
    void Initialize(const std::vector<NotificationChannel>& channels) override { this->channels = channels; }
    void Schedule(const LocalNotification& notification) override { scheduled.push_back(notification); }
    void CancelAllScheduled() override
    {
        scheduled.clear();
        ++cancels;
    }
    void DismissAllShown() override { ++dismissals; }
    std::vector<LocalNotification> GetScheduled() const override { return scheduled; }

    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    int cancels = 0;
    int dismissals = 0;
};

// The local calendar time of a wall time as text, "2024-01-01 10:00" (log lines and tools).
std::string LocalTimeText(WallTime time);
// The hour of the day, 0 to 23, of a wall time in the device's time zone.
int LocalHourOf(WallTime time);

}
