#pragma once
#include "engine/Component.h"
#include "engine/PropertyTargets.h"

namespace Engine {

class GameObject;

// Opacity and input switches for a whole branch of an interface. Alphas of nested groups
// multiply; a branch whose group does not block raycasts lets pointers through to what is
// behind it; a non-interactable branch still catches pointers but its buttons ignore them.
// A group with IgnoreParentGroups starts the chain afresh.
class CanvasGroup : public Component, public IOpacityTarget {
public:
    float GetAlpha() const override { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha) override;
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool GetBlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // What the groups on the object and its ancestors add up to (enabled groups only).
    static float EffectiveAlpha(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}
