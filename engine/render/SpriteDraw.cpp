/*
 * Turns images and laid-out text into draw commands placed in screen pixels. AppendSprite picks
 * how an image fills its rectangle, and its helpers pair local rectangles with source rectangles
 * in image pixels; AppendTextLines places text line by line. Both end in AppendQuad, which alone
 * converts to the screen. Local y points up while image rows and text lines run down, so each
 * splitter turns y round itself. Nothing is kept between calls, and commands join the list in call
 * order.
 */
#include "engine/render/SpriteDraw.h"

#include "engine/render/SpriteCatalog.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AppendQuad(DrawList& list, const Affine2D& localToScreen, Rect local, DrawCommand command)
{
    // The mapped unit axes give scale and rotation separately: their lengths stretch the sides,
    // and the direction of x alone gives the angle in degrees.
    Vector2 axisX = localToScreen.ApplyVector({ 1, 0 });
    Vector2 axisY = localToScreen.ApplyVector({ 0, 1 });
    float lengthX = std::hypot(axisX.x, axisX.y);
    float lengthY = std::hypot(axisY.x, axisY.y);
    command.center = localToScreen.Apply({ local.x + local.width / 2, local.y + local.height / 2 });
    command.size = { local.width * lengthX, local.height * lengthY };
    // With axes (-2, 0) and (0, -2), a picture flipped in x, the angle is a half turn and the
    // determinant below is 4, so the rows flip too; together that mirrors left and right only. An
    // x axis of length 0 has no direction and gets angle 0.
    command.angle = lengthX > 0 ? std::atan2(axisX.y, axisX.x) * 180.0f / 3.14159265358979f : 0;
    // Local y points up the screen; a map that keeps it so has a negative determinant on
    // the y-down screen. A positive one is a mirror image, drawn as a flip of the rows.
    if (axisX.x * axisY.y - axisX.y * axisY.x > 0)
        command.flipY = !command.flipY;
    // A scale of 0 ends here as well, since it makes a length 0.
    if (command.size.x <= 0 || command.size.y <= 0)
        return;
    list.commands.push_back(command);
}

void AppendTextLines(DrawList& list, const Affine2D& localToScreen, const TextLayoutResult& layout, Vector2 topLeft,
    float unitsPerPixel, DrawCommand line)
{
    line.kind = DrawCommand::Kind::Text;
    float k = unitsPerPixel;
    for (const TextLayoutLine& laid : layout.lines) {
        if (laid.text.empty())
            continue;
        line.text = &laid.text;
        // The rectangle starts at the line's lower edge: with topLeft.y 50, laid.y 0, a line
        // height of 20 and k 1, y is 30 and the line fills 30 to 50.
        Rect local { topLeft.x + laid.x * k, topLeft.y - (laid.y + layout.lineHeight) * k, laid.width * k,
            layout.lineHeight * k };
        AppendQuad(list, localToScreen, local, line);
    }
}

namespace {

void AppendPart(DrawList& list, const Affine2D& map, Rect local, const SpriteInfo* sprite, Rect source, Color color)
{
    // Slices come out empty where a border is 0 or the middle has no room left; they add no
    // command.
    if (local.width <= 0 || local.height <= 0 || source.width <= 0 || source.height <= 0)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Sprite;
    command.sprite = sprite;
    command.source = source;
    command.color = color;
    AppendQuad(list, map, local, command);
}

void AppendSliced(
    DrawList& list, const Affine2D& map, Rect local, const SpriteInfo& sprite, Color color, float unitsPerPixel)
{
    // Texture rows run down, local y up: the image's top border sits at the rectangle's top.
    float left = sprite.border[0] * unitsPerPixel, top = sprite.border[1] * unitsPerPixel;
    float right = sprite.border[2] * unitsPerPixel, bottom = sprite.border[3] * unitsPerPixel;
    // A rectangle narrower than its borders shrinks them evenly rather than overlapping.
    if (left + right > local.width && left + right > 0) {
        // Borders of 20 and 20 in a width of 20 give k 0.5, so both become 10 and the middle
        // column is empty.
        float k = local.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > local.height && top + bottom > 0) {
        float k = local.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    float xs[4] = { local.x, local.x + left, local.x + local.width - right, local.x + local.width };
    float ys[4] = { local.y + local.height, local.y + local.height - top, local.y + bottom, local.y };
    float w = sprite.size.x, h = sprite.size.y;
    // The source cuts keep the full borders even when the drawn ones shrank, so a corner is
    // squeezed rather than cropped.
    float us[4] = { 0, sprite.border[0], w - sprite.border[2], w };
    float vs[4] = { 0, sprite.border[1], h - sprite.border[3], h };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // ys falls from the top edge to the bottom one, so row + 1 is the part's lower edge,
            // while vs grows with the row.
            Rect part { xs[column], ys[row + 1], xs[column + 1] - xs[column], ys[row] - ys[row + 1] };
            Rect source { us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row] };
            AppendPart(list, map, part, &sprite, source, color);
        }
}

void AppendTiled(
    DrawList& list, const Affine2D& map, Rect local, const SpriteInfo& sprite, Color color, float unitsPerPixel)
{
    float tileW = sprite.size.x * unitsPerPixel, tileH = sprite.size.y * unitsPerPixel;
    // A step of 0 would keep the loops below from ending.
    if (tileW <= 0 || tileH <= 0)
        return;
    // From the top-left corner, so the top edge shows whole tiles.
    float top = local.y + local.height;
    // The small margin keeps rounding from adding a sliver of a tile at the far edge.
    for (float y = top; y > local.y + 1e-4f; y -= tileH) {
        float partH = std::min(tileH, y - local.y);
        for (float x = local.x; x < local.x + local.width - 1e-4f; x += tileW) {
            // A width of 250 with tiles of 100 gives parts of 100, 100 and 50; the last takes only
            // the left half of the image, so its scale stays the same.
            float partW = std::min(tileW, local.x + local.width - x);
            Rect part { x, y - partH, partW, partH };
            Rect source { 0, 0, partW / unitsPerPixel, partH / unitsPerPixel };
            AppendPart(list, map, part, &sprite, source, color);
        }
    }
}

}

void AppendSprite(DrawList& list, const Affine2D& localToScreen, Rect local, const SpriteInfo* sprite, Color color,
    SpriteDrawMode mode, float unitsPerPixel)
{
    if (color.a <= 0)
        return;
    // Tested before the modes because they read the sprite. The box keeps the caller's alpha, so
    // it fades as the image would have.
    if (!sprite) {
        DrawCommand command;
        command.kind = DrawCommand::Kind::Sprite;
        command.color = PlaceholderColor.WithAlpha(color.a);
        AppendQuad(list, localToScreen, local, command);
        return;
    }
    if (mode == SpriteDrawMode::Sliced && sprite->HasBorder()) {
        AppendSliced(list, localToScreen, local, *sprite, color, unitsPerPixel);
        return;
    }
    if (mode == SpriteDrawMode::Tiled) {
        AppendTiled(list, localToScreen, local, *sprite, color, unitsPerPixel);
        return;
    }
    // Reached by Simple, and by Sliced when the image has no borders.
    AppendPart(list, localToScreen, local, sprite, { 0, 0, sprite->size.x, sprite->size.y }, color);
}

}
