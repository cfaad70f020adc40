#pragma once
#include "core/windows/SystemWindowData.h"
#include "engine/SceneRegistry.h"
#include "engine/WeakRef.h"
#include "windows/BaseWindow.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Text;
}

namespace Zembra::Main::Windows {

// The generic message window "SystemWindow": a message and one button, with texts chosen
// by the message type ("str_system_window_<type>" and "..._button"). A blocking window's
// button runs OnClick instead of closing it (the update notice sends to the store and
// stays).
class SystemWindow : public BaseWindow {
public:
    static constexpr const char* Name = "SystemWindow";

    using Data = SystemWindowData;
    struct Parts {
        Engine::Button* button = nullptr;
        Engine::Text* textButton = nullptr;
        Engine::Text* description = nullptr;
    };

    SystemWindow(const WindowSettings& settings, const Parts& parts);

    static void RegisterTemplate(Engine::TemplateRegistry& templates);

    // Opened without a SystemWindow::Data, the window has nothing to say and closes at once.
    void Initialize(const std::any& data) override;

    const Data& Info() const { return _info; }

private:
    void Click();

    Engine::WeakRef<Engine::Button> _button;
    Engine::WeakRef<Engine::Text> _textButton;
    Engine::WeakRef<Engine::Text> _description;
    Data _info;
};

}
