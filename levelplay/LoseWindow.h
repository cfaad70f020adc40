#pragma once
#include "engine/Event.h"
#include "engine/SceneRegistry.h"
#include "windows/BaseWindow.h"

#include <functional>
#include <optional>

namespace Engine {
class Button;
}

namespace MyGame::LevelPlay {

// The window after a lost level, "LoseWindow": retry after an advertisement (watched or
// not, the window then closes with OnClose) or exit through the cancel action.
class LoseWindow : public Zembra::Main::Windows::BaseWindow {
public:
    static constexpr const char* Name = "LoseWindow";
    using BaseWindow::BaseWindow;

    struct Data {
        std::function<int()> GetCountCoinsForLevel;
        std::function<bool()> IsAdvertiseAvailable;
        // Shows the retry advertisement; the callback tells whether it was watched.
        std::function<void(std::function<void(bool)>)> OnAdvertise;
        std::function<void()> OnClose;
    };

    static void RegisterTemplate(Engine::TemplateRegistry& templates);

    void Initialize(const std::any& data) override;
    void Show() override;
    void Shown() override;
    // The retry button. Only the first tap counts: one advertisement, one reload.
    void Click();

private:
    friend void BuildLoseWindow(Engine::GameObject& root);
    void OnPlayEnd(bool isPlayEnd);

    std::optional<Data> _info;
    Engine::SubscriptionBag _buttons;
    Engine::Button* _submitButton = nullptr;
    Engine::Button* _exitButton = nullptr;
    bool _retrying = false;
};

}
