/*
 * Turns a back press seen during the per-frame event into one run of the top escape action, once
 * the scene-change block has been asked for leave.
 */
#include "core/scenes/BackButton.h"

#include "core/registry/GameCore.h"
#include "engine/Input.h"

namespace MyGame::Core {

BackButton::BackButton(Engine::Event<>& onUpdate, const Engine::Input& input)
    : _input(input)
{
    _update = onUpdate.Add([this] {
        if (_input.WasBackPressed())
            Escape();
    });
}

BackButton* BackButton::Instance()
{
    GameCore* core = GameCore::Instance();
    return core ? core->GetService<BackButton>() : nullptr;
}

void BackButton::Escape()
{
    if (!CanProcess())
        return;
    EscapeActions.RunTop();
}

}
