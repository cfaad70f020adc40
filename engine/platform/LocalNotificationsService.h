#pragma once
#include "engine/Component.h"
#include "engine/platform/LocalNotifications.h"

#include <functional>

namespace Engine {

// The local-notifications service as a component: it reaches the world's notifications
// platform and tells its owner each time the game goes to the background, so reminders
// are scheduled before the game is suspended.
class LocalNotificationsService final : public Component {
public:
    ILocalNotifications& Notifications() const;

    // Called each time the game goes to the background.
    void SetBackgroundCallback(std::function<void()> callback) { _onBackground = std::move(callback); }

protected:
    void FocusLost() override
    {
        if (_onBackground)
            _onBackground();
    }

private:
    std::function<void()> _onBackground;
};

}
