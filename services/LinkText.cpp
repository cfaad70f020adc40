/*
 * Shows parsed markup and turns a tap into link events: the screen point becomes a glyph, the
 * glyph an index into the displayed text, and the index the links that hold it.
 */
#include "services/LinkText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace MyGame::Services {

void LinkText::SetLinkText(const std::string& markup)
{
    _markup = LinkMarkup::Parse(markup);
    if (!_markup.IsWellFormed())
        Engine::Log::Warning(Engine::Str("LinkText on ", GetGameObject().GetName(), ": ", _markup.Problem(),
            "; the text shows as written, without links"));
    SetText(_markup.Displayed());
}

std::vector<int> LinkText::LinksAt(Engine::Vector2 screen) const
{
    int glyph = GetCharacterAt(screen);
    // A negative glyph must be caught before the cast to an unsigned index below.
    if (glyph < 0)
        return {};
    return _markup.LinksAtCharacter(static_cast<std::size_t>(GetSourceIndex(glyph)));
}

void LinkText::OnPointerClick(const Engine::PointerEventData& data)
{
    for (int link : LinksAt(data.position))
        OnClickLink.Emit(link);
}

}
