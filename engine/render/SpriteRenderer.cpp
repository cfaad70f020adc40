/*
 * Places an image in the world and hands it to AppendSprite as a rectangle centred on the object's
 * origin. Setting the name looks the image up once and keeps the pointer; each draw then combines
 * the object's transform with the camera's map to the screen. The base class supplies that map and
 * the sorting layer.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteCatalog.h"

namespace Engine {

void WorldRenderer::SetSortingLayerName(std::string name)
{
    SortingLayers::IndexOf(name); // Reports an unknown name when it is set.
    _sortingLayer = std::move(name);
}

int WorldRenderer::GetSortingLayerIndex() const
{
    return SortingLayers::IndexOf(_sortingLayer);
}

Affine2D WorldRenderer::WorldToScreen(const Camera& camera, const Screen& screen)
{
    // The camera's position lands on the screen's centre. With 192 pixels per unit, a 1080 x 1920
    // screen and the camera at (0, 0), world (1, 2) goes to (732, 576).
    float ppu = camera.GetPixelsPerUnit();
    Vector2 eye = camera.GetPosition();
    return { ppu, 0, 0, -ppu, static_cast<float>(screen.GetWidth()) / 2 - eye.x * ppu,
        static_cast<float>(screen.GetHeight()) / 2 + eye.y * ppu };
}

void SpriteRenderer::SetSpriteName(const std::string& name)
{
    _spriteName = name;
    _sprite = name.empty() ? nullptr : SpriteCatalog::Find(name);
}

void SpriteRenderer::SetPixelsPerUnit(float pixelsPerUnit)
{
    // Written as a negation so that NaN is refused too; the old value stays, and the divisions by
    // it remain valid.
    if (!(pixelsPerUnit > 0)) {
        Log::Warning(
            Str(GetGameObject().GetName(), ": SpriteRenderer pixels per unit must be above 0, got ", pixelsPerUnit));
        return;
    }
    _pixelsPerUnit = pixelsPerUnit;
}

Vector2 SpriteRenderer::GetSize() const
{
    if (_drawMode != SpriteDrawMode::Simple)
        return _size;
    // A missing image counts as 100 x 100 pixels, which gives the placeholder box a size.
    if (!_sprite)
        return { 100 / _pixelsPerUnit, 100 / _pixelsPerUnit };
    return { _sprite->size.x / _pixelsPerUnit, _sprite->size.y / _pixelsPerUnit };
}

void SpriteRenderer::AppendDraw(DrawList& list, const Camera& camera, const Screen& screen) const
{
    // No name means nothing to draw, whereas a name that was not found goes on with a null sprite
    // and shows the box.
    if (_spriteName.empty())
        return;
    const Transform& transform = GetTransform();
    Vector3 position = transform.GetPosition();
    Vector3 scale = transform.GetLossyScale();
    Vector2 flip { _flipX ? -1.0f : 1.0f, _flipY ? -1.0f : 1.0f };
    Affine2D local = Affine2D::Place(position.XY(), transform.GetRotation(), { scale.x * flip.x, scale.y * flip.y });
    Affine2D toScreen = WorldToScreen(camera, screen);
    Vector2 size = GetSize();
    AppendSprite(list, toScreen.Then(local), { -size.x / 2, -size.y / 2, size.x, size.y }, _sprite, _color, _drawMode,
        1 / _pixelsPerUnit);
}

}
