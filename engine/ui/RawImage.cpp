/*
 * Draws a borrowed texture as one quad over the element's rectangle, in the element's colour.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void RawImage::AppendDraw(UiDrawContext& context) const
{
    const RectTransform* rect = GetRectTransform();
    if (!rect || !_texture || !_texture->IsValid())
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::RenderTarget;
    command.target = _texture->GetId();
    command.color = GetColor();
    command.color.a *= context.groupAlpha;
    // A group faded to zero alpha, or a fully transparent colour, adds no command to the list.
    if (command.color.a > 0)
        AppendQuad(context.list, context.localToScreen, rect->GetRect(), command);
}

}
