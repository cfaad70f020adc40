#pragma once
#include "engine/PropertyTargets.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

struct SpriteInfo;

// An image from the art catalogue by name, tinted by its colour. Sliced draws the
// catalogue's nine-slice borders at their size (panels, buttons); Tiled repeats the image
// (tables). A name the catalogue lacks is reported once and shows a magenta box.
class Image : public Graphic, public ISpriteTarget {
public:
    using Type = SpriteDrawMode;

    const std::string& GetSpriteName() const override { return _spriteName; }
    void SetSpriteName(const std::string& name) override;
    // Nothing drawn without a sprite name (an empty image draws a flat colour).
    const SpriteInfo* GetSprite() const { return _sprite; }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    // Keeps the image's proportions inside the rectangle (Simple only).
    bool GetPreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    // Scales the sliced borders and tiles (2 draws them at twice the size).
    float GetPixelsPerUnitMultiplier() const { return _unitsPerPixel; }
    void SetPixelsPerUnitMultiplier(float multiplier);
    // Sizes the rectangle to the image's reference size.
    void SetNativeSize();

    void AppendDraw(UiDrawContext& context) const override;

private:
    std::string _spriteName;
    const SpriteInfo* _sprite = nullptr;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    float _unitsPerPixel = 1;
};

}
