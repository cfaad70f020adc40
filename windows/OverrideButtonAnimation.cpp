/*
 * Switches a button to animated transitions and has an animator on the same object play the state
 * that matches each change. Start does the wiring, and StateName supplies the names to play.
 */
#include "windows/OverrideButtonAnimation.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "windows/CommonInterfaceSettings.h"

namespace Zembra::Main::Windows {

namespace {

const char* StateName(Engine::Button::State state)
{
    switch (state) {
    case Engine::Button::State::Pressed:
        return "Pressed";
    case Engine::Button::State::Disabled:
        return "Disabled";
    case Engine::Button::State::Normal:
        break;
    }
    return "Normal";
}

}

void OverrideButtonAnimation::Start()
{
    if (disabledComponent)
        return;
    Engine::GameObject& object = GetGameObject();
    Engine::Button* button = object.GetComponent<Engine::Button>();
    if (!button)
        return;
    // Done before the transition check, so a button that already animates also gets an animator if
    // it had none.
    Engine::Animator* animator = object.GetComponent<Engine::Animator>();
    if (!animator)
        animator = &object.AddComponent<Engine::Animator>();
    if (button->GetTransition() == Engine::Button::Transition::Animation)
        return;
    button->SetTransition(Engine::Button::Transition::Animation);
    animator->SetController(InterfaceSettings::Instance().ButtonAnimator);
    button->SetInteractable(true);
    // The handler holds a plain pointer, so the animator has to live as long as this subscription.
    _stateChanged
        = button->OnStateChanged.Add([animator](Engine::Button::State state) { animator->Play(StateName(state)); });
}

}
