#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace Engine {

class Graphic;

// A tappable widget. Its look follows its state (normal, pressed while the pointer holds
// it, disabled when it or a group above it is not interactable) on its target graphic, by
// one of the transitions below; OnClick is raised on a tap released over it while it is
// interactable. While pressed, its children may sit lower, with the face of the art.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    enum class State { Normal, Pressed, Disabled };
    enum class Transition {
        None,
        ColorTint, // the target's colour: normal, pressed or disabled tint
        SpriteSwap, // the target image's sprite: normal, pressed or disabled name
        Animation // nothing here; OnStateChanged drives an animation
    };

    Event<> OnClick;
    Event<State> OnStateChanged;

    bool IsInteractable() const;
    bool GetInteractableSelf() const { return _interactable; }
    void SetInteractable(bool interactable);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    // The graphic whose look changes; the first graphic on the button's object when unset.
    void SetTargetGraphic(Graphic* graphic) { _target = graphic; }
    Graphic* GetTargetGraphic() const;
    void SetSprites(std::string normal, std::string pressed, std::string disabled);
    void SetColors(Color normal, Color pressed, Color disabled);
    // Canvas units the children move down while the button is held.
    void SetPressedChildOffset(float offset) { _pressedOffset = offset; }
    State GetState() const { return _state; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Start() override { ApplyState(true); }
    void Update(float deltaTime) override;
    void Disabled() override;

private:
    void ApplyState(bool force = false);
    void SetChildOffset(float offset);

    bool _interactable = true;
    bool _held = false;
    Transition _transition = Transition::ColorTint;
    Graphic* _target = nullptr;
    std::string _sprites[3];
    Color _colors[3] = { Color::White(), Color { 0.78f, 0.78f, 0.78f, 1 }, Color { 0.78f, 0.78f, 0.78f, 0.5f } };
    float _pressedOffset = 0;
    float _appliedOffset = 0;
    State _state = State::Normal;
};

}
