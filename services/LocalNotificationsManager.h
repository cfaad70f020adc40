#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/WallClock.h"

#include <string>

namespace Engine {
class LocalNotificationsService;
}

namespace MyGame::Services {

// Reminds the player while the game is away. On the core's object: each time the game
// goes to the background it schedules the reminders of LocalNotificationsSettings
// (unless the player's notification switch is off), and when the game is back every
// scheduled and shown reminder is removed, so at most one set is pending. Without the
// settings asset it stays idle.
class LocalNotificationsManager : public Core::MyBehaviour {
public:
    static constexpr const char* SmallIcon = "icon_small";
    static constexpr const char* LargeIcon = "icon_large";

    // Schedules one reminder with the localized texts of the two keys.
    void CreateNotification(const std::string& titleID, const std::string& descriptionID, Engine::WallTime time);

    // The service component this manager added to its object, or nullptr while idle.
    Engine::LocalNotificationsService* Service() const { return _service; }

protected:
    void Start() override;

private:
    void ScheduleNotifications();
    void RemoveNotifications();

    Engine::LocalNotificationsService* _service = nullptr;
    Engine::Subscription _focusReceived;
};

}
