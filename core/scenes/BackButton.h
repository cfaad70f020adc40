#pragma once
#include "core/registry/CoreHooks.h"
#include "core/scenes/BackButtonCustom.h"
#include "core/scenes/EscapeActionStack.h"
#include "engine/Event.h"

namespace Engine {
class Input;
}

namespace MyGame::Core {

// The platform's back key (Escape on the desktop). In every frame it went down, the top
// escape action runs, unless a scene change is under way. Made by the core's start and
// kept for the whole run; the core's restart empties the stack.
class BackButton : public ICoreService {
public:
    // Checks `input` on every raise of `onUpdate` (the core's per-frame event).
    BackButton(Engine::Event<>& onUpdate, const Engine::Input& input);
    BackButton(const BackButton&) = delete;
    BackButton& operator=(const BackButton&) = delete;

    // The live core's back key, or nullptr.
    static BackButton* Instance();

    // Runs the top escape action unless blocked; nothing with an empty stack.
    void Escape();
    bool CanProcess() const { return _backButtonCustom.CanProcess(); }

    EscapeActionStack EscapeActions;

private:
    const Engine::Input& _input;
    Engine::Subscription _update;
    BackButtonCustom _backButtonCustom;
};

}
