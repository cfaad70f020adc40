#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// How a canvas turns screen pixels into canvas units. With ScaleWithScreenSize the canvas
// is laid out for a reference resolution and scaled to the screen:
//   MatchWidthOrHeight  blends (in log space) between fitting the width (match 0) and
//                       fitting the height (match 1);
//   Expand              the canvas grows so the reference fits inside the screen;
//   Shrink              the canvas shrinks so the screen fits inside the reference.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
    // Portrait phone reference unless set.
    Vector2 GetReferenceResolution() const { return _referenceResolution; }
    // Sizes below one are raised to one.
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    float GetMatchWidthOrHeight() const { return _match; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    // ConstantPixelSize: canvas units per pixel factor; values at or below 0 are refused.
    float GetConstantScaleFactor() const { return _constantFactor; }
    void SetConstantScaleFactor(float factor);

    // Screen pixels per canvas unit for a screen of that size.
    float GetScaleFactor(Vector2 screenSize) const;
    // The same for the current screen.
    float GetScaleFactor() const;

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution { 1080, 1920 };
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0;
    float _constantFactor = 1;
};

}
