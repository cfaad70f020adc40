#pragma once
#include "core/scenes/EscapeActionStack.h"
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "engine/anim/Tween.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Button;
}

namespace Zembra::Main::Windows {
class ControlSwipe;
}

namespace MyGame::Lobby {

// Switches the lobby's tab pages by the tab buttons and by sideways swipes. Page k of the
// contents lies at x = k × the canvas's reference width; the current tab's button stands up
// and its images and label show.
class TabsController final : public Core::MyBehaviour {
public:
    static constexpr const char* TAB_SHOP_NAME = "Shop";
    static constexpr const char* TAB_HOME_NAME = "Home";
    static constexpr float TAB_BUTTON_UP_POSITION = -41;
    static constexpr float TAB_BUTTON_DOWN_POSITION = -81;

    struct TabElement {
        std::string Name;
        Engine::WeakRef<Engine::GameObject> TabButton;
        Engine::WeakRef<Engine::Image> LightImage;
        Engine::WeakRef<Engine::Image> ButtonImage;
        Engine::WeakRef<Engine::Image> IconImage;
        Engine::WeakRef<Engine::Text> Text;
    };

    float timeAnimation = 0.3f;
    Engine::WeakRef<Engine::GameObject> tabContents;
    std::vector<TabElement> elements;
    Engine::WeakRef<Engine::Button> shopButton;
    Engine::WeakRef<Engine::Button> homeButton;
    // The interface canvas's group, whose input is off while a change animates.
    Engine::WeakRef<Engine::CanvasGroup> inputGroup;

    void ShowShop(bool isAnim) { Show(TAB_SHOP_NAME, isAnim); }
    void ShowHome(bool isAnim) { Show(TAB_HOME_NAME, isAnim); }
    // Stop and resume following drags.
    void Lock();
    void Unlock();
    int GetCurrentIndexTab() const { return _currentIndexTab; }
    const std::string& GetCurrentTabName() const;

    Engine::Event<const std::string&> OnChangeTab;

protected:
    void Created() override;
    void Start() override;
    void Destroyed() override;

private:
    void Show(const std::string& name, bool isAnim);
    void OnDrag(float delta, bool isSwipe);
    void OnEndDrag(float delta, bool isSwipe);
    void ChangeByDirection(float delta);
    void Place(float shift, bool animated, float time);
    void PlaceButtons(float shift);
    void AnimateButtons(float time);
    void Announce(const std::string& name);
    void DisableInputFor(float seconds);
    void SetTabAlpha(const TabElement& element, float alpha);

    Engine::WeakRef<Zembra::Main::Windows::ControlSwipe> _controlSwipe;
    Engine::SubscriptionBag _swipeHandlers;
    float _distance = 1;
    float _defaultDistance = 0;
    int _currentIndexTab = 1;
    std::optional<Core::EscapeActionId> _backAction;
    Engine::RoutineHandle _inputTimer;
    std::vector<Engine::Tween> _tweens;
};

}
