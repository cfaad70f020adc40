/*
 * Answers what the groups above an object add up to by walking from the object to the root on each
 * query. Nothing is cached, so a changed group or a new parent counts at the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace Engine {

namespace {
// Calls `visit` for each enabled group from the object up, stopping after one that ignores
// its parents or when `visit` returns false.
template <class Visit> void WalkGroups(const GameObject& object, Visit visit)
{
    for (const GameObject* current = &object; current; current = current->GetParent())
        for (CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled())
                continue;
            // The group is visited before its ignore flag is read, so its own settings still
            // count. Returning leaves both loops, which also skips later groups on the same
            // object.
            if (!visit(*group) || group->GetIgnoreParentGroups())
                return;
        }
}
}

void CanvasGroup::SetAlpha(float alpha)
{
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1;
    WalkGroups(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25; with no groups the result stays 1.
        alpha *= group._alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object)
{
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        // The first group that says no ends the walk, so the last value seen is the answer, and
        // true means no visited group objected.
        blocks = group._blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        allowed = group._interactable;
        return allowed;
    });
    return allowed;
}

}
