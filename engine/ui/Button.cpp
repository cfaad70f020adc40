/*
 * Derives one of three states from the held flag, the button's own switch and the groups above it,
 * then pushes the matching look to the target graphic and the children. The press and release
 * handlers and the setters here change one input and call ApplyState, which returns early unless
 * the state differs or a refresh is forced. Update calls it again every frame.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

bool Button::IsInteractable() const
{
    return _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::SetInteractable(bool interactable)
{
    _interactable = interactable;
    // Dropping the hold means a button enabled again under a finger that is still down comes back
    // Normal, not Pressed.
    if (!interactable)
        _held = false;
    ApplyState();
}

void Button::SetTransition(Transition transition)
{
    // Forced, since the state itself has not changed and ApplyState would otherwise return before
    // using the new transition.
    _transition = transition;
    ApplyState(true);
}

Graphic* Button::GetTargetGraphic() const
{
    return _target ? _target : GetGameObject().GetComponent<Graphic>();
}

void Button::SetSprites(std::string normal, std::string pressed, std::string disabled)
{
    _sprites[0] = std::move(normal);
    _sprites[1] = std::move(pressed);
    _sprites[2] = std::move(disabled);
    ApplyState(true);
}

void Button::SetColors(Color normal, Color pressed, Color disabled)
{
    _colors[0] = normal;
    _colors[1] = pressed;
    _colors[2] = disabled;
    ApplyState(true);
}

void Button::OnPointerDown(const PointerEventData&)
{
    // A press that lands while disabled is not remembered, so enabling the button mid-press does
    // not make it look pressed.
    _held = IsInteractable();
    ApplyState();
}

void Button::OnPointerUp(const PointerEventData&)
{
    _held = false;
    ApplyState();
}

void Button::OnPointerClick(const PointerEventData&)
{
    // Asked again at release, because the button or a group above may have been switched off since
    // the press.
    if (IsInteractable())
        OnClick.Emit();
}

void Button::Update(float)
{
    // CanvasGroup setters only store their flags and notify nobody, so a change in a group above
    // is found by polling.
    ApplyState();
}

void Button::Disabled()
{
    // The offset lives in the children's own positions, so it has to be taken back here.
    _held = false;
    SetChildOffset(0);
}

void Button::SetChildOffset(float offset)
{
    if (offset == _appliedOffset)
        return;
    for (GameObject* child : GetGameObject().GetChildren()) {
        Transform& transform = child->GetTransform();
        Vector3 local = transform.GetLocalPosition();
        // Moves by the difference from the offset already applied, which keeps position changes
        // made by others meanwhile. With offset 6, a child at y 100 goes to 94 on press, then 94 +
        // 6 - 0 = 100 on release.
        transform.SetLocalPosition({ local.x, local.y + _appliedOffset - offset, local.z });
    }
    _appliedOffset = offset;
}

void Button::ApplyState(bool force)
{
    // Disabled wins over a hold.
    State state = !IsInteractable() ? State::Disabled : _held ? State::Pressed : State::Normal;
    if (state == _state && !force)
        return;
    bool changed = state != _state;
    _state = state;
    // The sprite and colour arrays follow the order of the State enum.
    int index = static_cast<int>(state);
    Graphic* target = GetTargetGraphic();
    if (target && _transition == Transition::ColorTint)
        target->SetColor(_colors[index]);
    // An empty name leaves the current sprite in place.
    if (_transition == Transition::SpriteSwap)
        if (auto* image = dynamic_cast<Image*>(target);
            image && !_sprites[index].empty() && image->GetSpriteName() != _sprites[index])
            image->SetSpriteName(_sprites[index]);
    SetChildOffset(state == State::Pressed ? _pressedOffset : 0);
    // Raised last, so listeners see the new state and look; a forced refresh alone raises nothing.
    if (changed)
        OnStateChanged.Emit(state);
}

}
