/*
 * Looks the service up through the world on each call and keeps no pointer to it, so the component
 * must belong to a world when it is asked.
 */
#include "engine/platform/LocalNotificationsService.h"

#include "engine/World.h"

namespace Engine {

ILocalNotifications& LocalNotificationsService::Notifications() const
{
    return GetWorld().GetPlatform().localNotifications;
}

}
