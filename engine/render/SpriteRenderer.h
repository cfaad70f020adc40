#pragma once
#include "engine/Component.h"
#include "engine/PropertyTargets.h"
#include "engine/render/SpriteDraw.h"

#include <string>

namespace Engine {

struct SpriteInfo;
struct DrawList;
class Camera;
class Screen;

// Base of what the main camera draws in the world: a sorting layer by name and an order
// within it (higher in front). Equal ones fall back to z (farther first), then creation.
class WorldRenderer : public Component {
public:
    const std::string& GetSortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name);
    // Its place in SortingLayers (Default's for an unknown name).
    int GetSortingLayerIndex() const;
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    virtual void AppendDraw(DrawList& list, const Camera& camera, const Screen& screen) const = 0;

protected:
    // World units to screen pixels as the camera sees them on that screen (y flipped).
    static Affine2D WorldToScreen(const Camera& camera, const Screen& screen);

private:
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
};

// An image in the world, centred on its object, sized by its pixels at DefaultPixelsPerUnit
// and by the object's scale. Negative scales mirror it. The default is the reference
// canvas's height over the camera's 10 units, so on a reference screen art shows at its
// own pixel size, which the software renderer copies without scaling.
class SpriteRenderer : public WorldRenderer, public IColorTarget, public IOpacityTarget, public ISpriteTarget {
public:
    static constexpr float DefaultPixelsPerUnit = 1920.0f / 10.0f;

    const std::string& GetSpriteName() const override { return _spriteName; }
    void SetSpriteName(const std::string& name) override;
    const SpriteInfo* GetSprite() const { return _sprite; }
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }
    bool GetFlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool GetFlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    // Sliced and Tiled fill `size` (world units) instead of the image's own size.
    SpriteDrawMode GetDrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    Vector2 GetSize() const;
    void SetSize(Vector2 size) { _size = size; }
    float GetPixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float pixelsPerUnit);

    void AppendDraw(DrawList& list, const Camera& camera, const Screen& screen) const override;

private:
    std::string _spriteName;
    const SpriteInfo* _sprite = nullptr;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size;
    float _pixelsPerUnit = DefaultPixelsPerUnit;
};

// The colour the camera clears to before drawing; black without one.
class CameraBackground : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

private:
    Color _color = Color::Black();
};

}
