#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/WeakRef.h"

#include <vector>

namespace Engine {
class Button;
class GameObject;
}

namespace MyGame::Lobby {

class BankPanel;
class TabsController;
class ShopBehaviour;

// The lobby controller: the settings button, the seasonal decorations, and what happens on
// arrival: an update notice when one is due, else the gifts one by one (once the shop lesson
// is done), a jump to the shop when something new is there, and the lobby lesson.
class LobbyBehaviour final : public Core::MyBehaviour {
public:
    Engine::WeakRef<Engine::Button> settingsButton;
    Engine::WeakRef<BankPanel> bankPanel;
    Engine::WeakRef<TabsController> tabsController;
    Engine::WeakRef<ShopBehaviour> shop;
    std::vector<Engine::WeakRef<Engine::GameObject>> eventNoneObjects;
    std::vector<Engine::WeakRef<Engine::GameObject>> eventChristmasObjects;

    // The lesson whose completion lets gifts be handed out.
    static constexpr const char* ShopLessonId = "ShopBlock";

protected:
    void Start() override;

private:
    void ApplyDecorations();
    void BeforeUncovering();
    void Uncovered();
    void ShowPresent(bool handedOut);
    static bool ShopLessonDone();
    void SettingsClick();

    Engine::Subscription _tick;
};

}
