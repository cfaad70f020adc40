#include "services/LinkMarkup.h"

#include "engine/Log.h"

#include <algorithm>

namespace MyGame::Services {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string WithLineBreaks(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), '|', '\n');
    return out;
}

}

void LinkMarkup::Bounds2D::AddPoint(Engine::Vector2 point)
{
    min = { std::min(min.x, point.x), std::min(min.y, point.y) };
    max = { std::max(max.x, point.x), std::max(max.y, point.y) };
}

bool LinkMarkup::Bounds2D::Inside(Engine::Vector2 point) const
{
    return min.x < point.x && point.x < max.x && min.y < point.y && point.y < max.y;
}

LinkMarkup LinkMarkup::Parse(std::string_view text)
{
    LinkMarkup markup;
    std::size_t characters = 0;
    std::optional<std::size_t> open;
    auto fail = [&](std::string reason) {
        markup._links.clear();
        markup._displayed = WithLineBreaks(text);
        markup._problem = std::move(reason);
        return markup;
    };
    for (char c : text) {
        if (c == '[') {
            if (open)
                return fail(Engine::Str("a \"[\" inside the link that starts at character ", *open));
            open = characters;
            continue;
        }
        if (c == ']') {
            if (!open)
                return fail(Engine::Str("a \"]\" at character ", characters, " closes no link"));
            markup._links.push_back({ *open, characters });
            open.reset();
            continue;
        }
        markup._displayed += c == '|' ? '\n' : c;
        if (!IsContinuationByte(c))
            ++characters;
    }
    if (open)
        return fail(Engine::Str("the link that starts at character ", *open, " is never closed"));
    return markup;
}

std::vector<LinkMarkup::Bounds2D> LinkMarkup::BuildBounds(
    const std::function<std::optional<Engine::Vector2>(std::size_t)>& caretAt, float lineHeight, float scale) const
{
    std::vector<Bounds2D> bounds;
    bounds.reserve(_links.size());
    for (const Link& link : _links) {
        Bounds2D area;
        std::optional<Engine::Vector2> start = caretAt(link.start);
        std::optional<Engine::Vector2> end = caretAt(link.end);
        if (start && end) {
            area.AddPoint({ scale * start->x, scale * start->y });
            area.AddPoint({ scale * end->x, scale * end->y - 2.0f * lineHeight });
        }
        bounds.push_back(area);
    }
    return bounds;
}

std::vector<int> LinkMarkup::LinksAt(const std::vector<Bounds2D>& bounds, Engine::Vector2 point)
{
    std::vector<int> hits;
    for (std::size_t k = 0; k < bounds.size(); ++k)
        if (bounds[k].Inside(point))
            hits.push_back(static_cast<int>(k));
    return hits;
}

}
