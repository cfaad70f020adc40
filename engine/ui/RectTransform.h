#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Affine2D.h"

namespace Engine {

class Canvas;

// The rectangle of an interface element, placed in its parent's rectangle by anchors and
// a pivot. Units are canvas units (reference pixels, see CanvasScaler); y grows upwards
// inside the canvas, as in the world, and the screen conversions flip it.
//
// The anchors are fractions of the parent's rectangle: equal anchors pin the element to a
// point, apart they stretch it with the parent. The pivot (fractions of the element's own
// rectangle) is the point the position, rotation and scale refer to. The position lives in
// the object's Transform (local position = the pivot in the parent's space, relative to
// the parent's pivot), so tweens that move the Transform move widgets too; when the
// parent's rectangle changes, the element keeps its anchored position.
class RectTransform : public Component {
public:
    Vector2 GetAnchorMin() const { return _anchorMin; }
    Vector2 GetAnchorMax() const { return _anchorMax; }
    // These keep the anchored position.
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return _pivot; }
    // Keeps the anchored position: the rectangle moves around the pivot.
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    // Size beyond the anchors' span: the size itself for pinned anchors.
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { _sizeDelta = size; }
    // The pivot's offset from the anchor point (the anchors' span at the pivot's fractions).
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Stretch setup: the lower-left and upper-right corners' offsets from their anchors.
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

    // Pins the element at anchor point `anchor` of its parent with its pivot there too,
    // at `position` from it, `size` large.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Fills the parent, inset by the given canvas units (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in its own space (relative to the pivot, y up).
    Rect GetRect() const;
    Vector2 GetSize() const;
    // Own space to the canvas's space, and to screen pixels.
    Affine2D GetLocalToCanvas() const;
    Affine2D GetLocalToScreen() const;
    // The screen-pixel box around the rectangle (top-left origin).
    Rect GetScreenRect() const;
    Vector2 GetScreenCenter() const;
    // A screen point in own space.
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The canvas the element is drawn on (on this object or an ancestor), or nullptr.
    Canvas* GetCanvas() const;
    // The nearest ancestor's rectangle transform, or nullptr.
    RectTransform* GetParentRect() const;

private:
    Vector2 AnchorReference() const;
    Rect ParentRect() const;
    // Follows a change of the anchor point since the last look, keeping the anchored position.
    void Refit() const;

    Vector2 _anchorMin { 0.5f, 0.5f };
    Vector2 _anchorMax { 0.5f, 0.5f };
    Vector2 _pivot { 0.5f, 0.5f };
    Vector2 _sizeDelta { 100, 100 };
    mutable Vector2 _lastReference;
    mutable bool _hasReference = false;
};

}
