/*
 * Ties the reminders to the game's lifecycle: Start hooks two events, and from then on the
 * background callback books a schedule while the core's focus event clears it. Both work through
 * the service component that Start finds or adds, and do nothing to notifications while it is
 * null.
 */
#include "services/LocalNotificationsManager.h"

#include "core/registry/GameCore.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/LocalNotificationsService.h"
#include "services/LocalNotificationsSettings.h"
#include "services/MSettings.h"
#include "services/StringsManager.h"

namespace MyGame::Services {

void LocalNotificationsManager::Start()
{
    const LocalNotificationsSettings& settings = LocalNotificationsSettings::Instance();
    if (!settings.IsLoaded())
        return;
    if (Core::GameCore* core = Core::GameCore::Instance())
        _focusReceived = core->OnFocusRecieve.Add([this] { RemoveNotifications(); });
    // A service already on the object is reused, so a second one is not added.
    _service = GetGameObject().GetComponent<Engine::LocalNotificationsService>();
    if (!_service)
        _service = &GetGameObject().AddComponent<Engine::LocalNotificationsService>();
    _service->SetBackgroundCallback([this] { ScheduleNotifications(); });
    _service->Notifications().Initialize(
        { { settings.channelID(), settings.channelName(), settings.channelDescription() } });
}

void LocalNotificationsManager::ScheduleNotifications()
{
    const LocalNotificationsSettings& settings = LocalNotificationsSettings::Instance();
    // The player's switch is read on each pass, so a change takes effect the next time the game
    // goes to the background.
    if (!settings.IsLoaded() || !MSettings::Instance().NotificationEnabled())
        return;
    // One moment serves the whole pass, so all deliveries are measured from the same start.
    Engine::WallTime now = GetWorld().GetTime().Now();
    for (const auto& delivery : settings.BuildSchedule(now, Engine::LocalHourOf))
        CreateNotification(delivery.titleID, delivery.descriptionID, delivery.time);
}

void LocalNotificationsManager::CreateNotification(
    const std::string& titleID, const std::string& descriptionID, Engine::WallTime time)
{
    if (!_service)
        return;
    // Both texts are looked up at scheduling time, in the locale current then.
    Engine::LocalNotification notification {
        .channelId = LocalNotificationsSettings::Instance().channelID(),
        .title = StringsManager::Get(titleID),
        .body = StringsManager::Get(descriptionID),
        .deliveryTime = time,
        .smallIcon = SmallIcon,
        .largeIcon = LargeIcon,
    };
    _service->Notifications().Schedule(notification);
}

void LocalNotificationsManager::RemoveNotifications()
{
    if (!_service)
        return;
    // Cancelling covers reminders still waiting and dismissing those already on display, so both
    // calls are needed.
    _service->Notifications().CancelAllScheduled();
    _service->Notifications().DismissAllShown();
}

}
