/*
 * Turns the screen's safe area into anchor fractions and stretches the element between them,
 * touching it only when something changed.
 */
#include "engine/ui/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void SafeArea::Apply()
{
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect)
        return;
    const Screen& screen = GetWorld().GetScreen();
    float width = static_cast<float>(screen.GetWidth()), height = static_cast<float>(screen.GetHeight());
    Rect safe = screen.GetSafeArea();
    // Screen y runs down, anchors up.
    Vector2 min { safe.x / width, 1 - (safe.y + safe.height) / height };
    // An area starting 100 pixels below the top of a 2000-pixel screen gives 1 - 100 / 2000 =
    // 0.95.
    Vector2 max { (safe.x + safe.width) / width, 1 - safe.y / height };
    if (rect->GetAnchorMin() == min && rect->GetAnchorMax() == max && rect->GetSizeDelta() == Vector2 {})
        return;
    rect->SetAnchors(min, max);
    rect->SetOffsets({}, {});
}

}
