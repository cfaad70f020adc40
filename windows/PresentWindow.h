#pragma once
#include "economy/PresentWindowData.h"
#include "engine/Event.h"
#include "engine/SceneRegistry.h"
#include "engine/WeakRef.h"
#include "windows/BaseWindow.h"

namespace Engine {
class Animator;
class Button;
class Image;
class Text;
}
namespace MyGame::Core {
class AnimStopAction;
}

namespace Zembra::Main::Windows {

// The gift window "PresentWindow": a closed gift box that opens on the element given, with
// texts for the level or the event it is given for. It closes only through its accept
// button (no close button, back key or overlay), and only once the box has opened: the
// input blocker stays on from the show until the "Show" clip ends.
class PresentWindow : public BaseWindow {
public:
    static constexpr const char* Name = MyGame::Economy::PresentWindowData::WindowName;
    using Data = MyGame::Economy::PresentWindowData;

    struct Parts {
        Engine::Button* button = nullptr;
        MyGame::Core::AnimStopAction* animStopAction = nullptr;
        Engine::Animator* animatorController = nullptr;
        // The picture of a card back, and of a table colour.
        Engine::Image* contentFace = nullptr;
        Engine::Image* contentBack = nullptr;
        Engine::Text* textHeader = nullptr;
        Engine::Text* textDescription = nullptr;
    };

    PresentWindow(const WindowSettings& settings, const Parts& parts);

    static void RegisterTemplate(Engine::TemplateRegistry& templates);

    // Opened without a PresentWindow::Data, the window has no gift to show and closes at once.
    void Initialize(const std::any& data) override;
    // Fills the texts and the picture and plays "StaticClosed".
    void Show() override;
    // Keeps the input blocked and plays "Show", the box opening.
    void Shown() override;

    const Data& Info() const { return _info; }
    // True once the box has opened and the gift can be accepted.
    bool IsOpened() const { return _isOpened; }

private:
    void FillTexts();
    void FillPicture();
    void OnAnimComplete();

    Engine::WeakRef<Engine::Button> _button;
    Engine::WeakRef<MyGame::Core::AnimStopAction> _animStopAction;
    Engine::WeakRef<Engine::Animator> _animatorController;
    Engine::WeakRef<Engine::Image> _contentFace;
    Engine::WeakRef<Engine::Image> _contentBack;
    Engine::WeakRef<Engine::Text> _textHeader;
    Engine::WeakRef<Engine::Text> _textDescription;
    Engine::Subscription _animComplete;
    Data _info;
    bool _isOpened = false;
};

}
