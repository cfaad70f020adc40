#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/PropertyTargets.h"
#include "engine/ui/Affine2D.h"

namespace Engine {

struct DrawList;
class RectTransform;

// What a widget is given to draw itself: the list, its map to the screen, the opacity of
// the groups above it and the canvas's pixels per canvas unit.
struct UiDrawContext {
    DrawList& list;
    Affine2D localToScreen;
    float groupAlpha = 1;
    float scaleFactor = 1;
};

// Base of the widgets that draw (Image, RawImage, Text). Each sits on an object with a
// RectTransform; its colour multiplies what it draws, and its opacity is the colour's alpha.
// A raycast target catches pointers over its rectangle (see EventSystem).
class Graphic : public Component, public IColorTarget, public IOpacityTarget {
public:
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform* GetRectTransform() const;
    virtual void AppendDraw(UiDrawContext& context) const = 0;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}
