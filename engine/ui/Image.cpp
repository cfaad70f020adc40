/*
 * Draws a widget's rectangle as a plain colour when no sprite is named, and otherwise as a sprite.
 * The sprite is looked up when the name is set and the result kept, so drawing each frame needs no
 * search by name.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetSpriteName(const std::string& name)
{
    _spriteName = name;
    _sprite = name.empty() ? nullptr : SpriteCatalog::Find(name);
}

void Image::SetPixelsPerUnitMultiplier(float multiplier)
{
    // The negated comparison refuses NaN along with zero and negatives.
    if (!(multiplier > 0)) {
        Log::Warning(
            Str(GetGameObject().GetName(), ": Image pixels per unit multiplier must be above 0, got ", multiplier));
        return;
    }
    _unitsPerPixel = multiplier;
}

void Image::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    // Without a sprite the size stays as it was.
    if (rect && _sprite)
        rect->SetSizeDelta(_sprite->size);
}

void Image::AppendDraw(UiDrawContext& context) const
{
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform)
        return;
    Color color = GetColor();
    // Only the local copy is faded, so the graphic's own colour keeps its alpha from frame to
    // frame.
    color.a *= context.groupAlpha;
    Rect rect = rectTransform->GetRect();
    if (_spriteName.empty()) {
        DrawCommand fill;
        fill.kind = DrawCommand::Kind::Fill;
        fill.color = color;
        // A fully transparent fill adds nothing to the list, yet the image can still catch
        // pointers.
        if (color.a > 0)
            AppendQuad(context.list, context.localToScreen, rect, fill);
        return;
    }
    // The size checks keep the divisions below away from zero.
    if (_sprite && _type == Type::Simple && _preserveAspect && _sprite->size.x > 0 && _sprite->size.y > 0
        && rect.width > 0 && rect.height > 0) {
        float aspect = _sprite->size.x / _sprite->size.y;
        // Shrinks the side that is too long and centres the result. A 200 x 100 sprite has aspect
        // 2: a 300 x 100 rectangle becomes 200 wide, moved right by 50, and a 200 x 200 one
        // becomes 100 high, moved by 50 in y.
        if (rect.width / rect.height > aspect) {
            float width = rect.height * aspect;
            rect = { rect.x + (rect.width - width) / 2, rect.y, width, rect.height };
        } else {
            float height = rect.width / aspect;
            rect = { rect.x, rect.y + (rect.height - height) / 2, rect.width, height };
        }
    }
    AppendSprite(context.list, context.localToScreen, rect, _sprite, color, _type, _unitsPerPixel);
}

}
