#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/SceneRegistry.h"
#include "windows/BaseWindow.h"

#include <functional>
#include <optional>

namespace Engine {
class Button;
class GameObject;
class Text;
}

namespace MyGame::LevelPlay {

class CounterDigits;

// The window after a won level, "WinWindow": the level's coins counted up onto the
// balance, then the double reward by rewarded video and the continue and lobby buttons.
// What continue and lobby lead to is the caller's submit and cancel action.
class WinWindow : public Zembra::Main::Windows::BaseWindow {
public:
    static constexpr const char* Name = "WinWindow";
    using BaseWindow::BaseWindow;
    // After the count, the buttons wait this long while the double reward is offered.
    static constexpr float ButtonsDelay = 2.0f;
    static constexpr float NoVideoNoticeTime = 2.0f;

    struct Data {
        std::function<int()> GetCountCoinsPlayer;
        std::function<int()> GetCountCoinsForLevel;
        std::function<int()> GetCountCoinsForLevelAdvertise;
        std::function<bool()> IsAdvertiseAvailable;
        // Shows the video; the callback tells whether it was watched to the end.
        std::function<void(std::function<void(bool)>)> OnAdvertise;
    };

    static void RegisterTemplate(Engine::TemplateRegistry& templates);

    void Initialize(const std::any& data) override;
    void Show() override;
    void Shown() override;
    void Closed() override;
    // The double-reward button.
    void Play();

private:
    struct DataForAnimation {
        int currentCount = 0;
        int endCount = 0;
        std::function<void()> onComplete;
    };
    friend void BuildWinWindow(Engine::GameObject& root);

    void OnAnimCompleteTextCounter();
    void OnFirstCountDone();
    void ButtonsReady();
    void OnPlayEnd(bool isPlayEnd);
    bool IsAdvertiseAvailable() const;
    void PlayCount();

    std::optional<Data> _info;
    std::optional<DataForAnimation> _dataForAnimation;
    Engine::RoutineHandle _buttonsStep;
    Engine::RoutineHandle _noticeStep;
    Engine::Subscription _countEnd;
    Engine::SubscriptionBag _buttons;
    bool _advertiseRequested = false;
    Engine::Button* _advertiseButton = nullptr;
    Engine::Button* _continueButton = nullptr;
    Engine::Button* _continueTextButton = nullptr;
    Engine::Button* _lobbyTextButton = nullptr;
    Engine::Text* _textCountCoins = nullptr;
    Engine::GameObject* _animatorCountCoins = nullptr;
    Engine::Text* _textCountCoinsPanel = nullptr;
    Engine::GameObject* _confettiHub = nullptr;
    Engine::GameObject* _checkInternet = nullptr;
    CounterDigits* _counter = nullptr;
};

}
