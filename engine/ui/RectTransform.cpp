/*
 * Works out an element's size, position and screen mapping from its anchors, its pivot and the
 * rectangles above it. Sizes are computed on demand by recursion up to the canvas or the topmost
 * rectangle, with nothing cached. The position is stored in the Transform, so Refit first brings
 * it up to date with the parent before it is read or set. The screen queries combine GetRect with
 * the map from GetLocalToScreen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

namespace {
Vector2 Mix(Vector2 from, Vector2 to, Vector2 t)
{
    return { from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y };
}
}

RectTransform* RectTransform::GetParentRect() const
{
    for (GameObject* parent = GetGameObject().GetParent(); parent; parent = parent->GetParent())
        if (auto* rect = parent->GetComponent<RectTransform>())
            return rect;
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const
{
    return GetGameObject().GetComponentInParent<Canvas>();
}

Rect RectTransform::ParentRect() const
{
    if (const RectTransform* parent = GetParentRect())
        return parent->GetRect();
    return {};
}

Vector2 RectTransform::GetSize() const
{
    // A canvas object takes its size from the canvas, which ends the recursion through the
    // parents.
    if (const auto* canvas = GetGameObject().GetComponent<Canvas>())
        return canvas->GetSize();
    Rect parent = ParentRect();
    // Anchors 0.25 and 0.75 in a parent 400 wide with a size delta of -20 give 0.5 * 400 - 20 =
    // 180.
    return { (_anchorMax.x - _anchorMin.x) * parent.width + _sizeDelta.x,
        (_anchorMax.y - _anchorMin.y) * parent.height + _sizeDelta.y };
}

Rect RectTransform::GetRect() const
{
    Vector2 size = GetSize();
    Vector2 pivot = GetGameObject().GetComponent<Canvas>() ? Vector2 { 0.5f, 0.5f } : _pivot;
    return { -pivot.x * size.x, -pivot.y * size.y, size.x, size.y };
}

Vector2 RectTransform::AnchorReference() const
{
    Rect parent = ParentRect();
    Vector2 min { parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height };
    Vector2 max { parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height };
    // With anchors apart the pivot picks the point between them, so changing the pivot also moves
    // the reference; with equal anchors it has no effect.
    return Mix(min, max, _pivot);
}

void RectTransform::Refit() const
{
    if (GetGameObject().GetComponent<Canvas>())
        return;
    Vector2 reference = AnchorReference();
    Transform& transform = GetTransform();
    if (!_hasReference) {
        // The position an element was made with counts as its anchored position.
        Vector3 local = transform.GetLocalPosition();
        // In a parent spanning -100 to 100, anchors at 1 put the reference at 100, so a local x of
        // -20 becomes 80 and reads back as an anchored -20.
        transform.SetLocalPosition({ local.x + reference.x, local.y + reference.y, local.z });
    } else if (!(reference == _lastReference)) {
        // Adding just the reference's change keeps whatever a tween did to the Transform since the
        // last look.
        Vector3 local = transform.GetLocalPosition();
        transform.SetLocalPosition(
            { local.x + reference.x - _lastReference.x, local.y + reference.y - _lastReference.y, local.z });
    }
    _lastReference = reference;
    _hasReference = true;
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    Refit();
    return GetTransform().GetLocalPosition().XY() - _lastReference;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    Refit();
    Vector3 local = GetTransform().GetLocalPosition();
    GetTransform().SetLocalPosition({ _lastReference.x + position.x, _lastReference.y + position.y, local.z });
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    // Read under the old anchors, before they change, and written back under the new ones.
    Vector2 anchored = GetAnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax)
{
    // offsetMin = anchoredPosition - size delta * pivot; offsetMax = anchoredPosition + size delta * (1 - pivot).
    _sizeDelta = offsetMax - offsetMin;
    // Stretched over a parent 200 wide with a pivot of 0.5, offsets 10 and -30 give a size delta
    // of -40 and an anchored x of 10 - 20 = -10.
    SetAnchoredPosition({ offsetMin.x + _sizeDelta.x * _pivot.x, offsetMin.y + _sizeDelta.y * _pivot.y });
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size)
{
    _pivot = anchor;
    SetAnchors(anchor, anchor);
    _sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    SetAnchors({ 0, 0 }, { 1, 1 });
    // The insets count inwards while offsets grow right and up, hence the minus on the right and
    // top.
    SetOffsets({ left, bottom }, { -right, -top });
}

Affine2D RectTransform::GetLocalToCanvas() const
{
    // Up the chain to the canvas object, whose own space is the canvas's.
    Affine2D map;
    for (const GameObject* object = &GetGameObject(); object; object = object->GetParent()) {
        if (object->GetComponent<Canvas>())
            return map;
        // A level's position may be stale if its own parent was resized, so it is refitted before
        // it is read.
        if (const auto* rect = object->GetComponent<RectTransform>())
            rect->Refit();
        const Transform& transform = object->GetTransform();
        Vector3 scale = transform.GetLocalScale();
        map = Affine2D::Place(transform.GetLocalPosition().XY(), transform.GetLocalRotation(), scale.XY()).Then(map);
    }
    return map;
}

Affine2D RectTransform::GetLocalToScreen() const
{
    const Canvas* canvas = GetCanvas();
    Affine2D toCanvas = GetLocalToCanvas();
    return canvas ? canvas->GetCanvasToScreen().Then(toCanvas) : toCanvas;
}

Rect RectTransform::GetScreenRect() const
{
    Rect rect = GetRect();
    Affine2D map = GetLocalToScreen();
    // Rotation can make any corner the extreme one, and the flip of y swaps top and bottom, so all
    // four are mapped.
    Vector2 corners[4] = { map.Apply({ rect.x, rect.y }), map.Apply({ rect.x + rect.width, rect.y }),
        map.Apply({ rect.x, rect.y + rect.height }), map.Apply({ rect.x + rect.width, rect.y + rect.height }) };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

Vector2 RectTransform::GetScreenCenter() const
{
    Rect rect = GetRect();
    return GetLocalToScreen().Apply({ rect.x + rect.width / 2, rect.y + rect.height / 2 });
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const
{
    return GetLocalToScreen().Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const
{
    Rect rect = GetRect();
    // Testing in own space makes the check follow the element's rotation; the edges count as
    // inside.
    Vector2 local = ScreenToLocal(screen);
    return local.x >= rect.x && local.x <= rect.x + rect.width && local.y >= rect.y && local.y <= rect.y + rect.height;
}

}
