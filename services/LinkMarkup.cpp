/*
 * Turns bracketed text into the text to display and the character ranges of its links, in one pass
 * over the bytes. The brackets are left out of the output, so positions are counted as characters
 * are emitted, not taken from the input. The first bracket that does not pair up drops the links
 * found so far and falls back to the raw text.
 */
#include "services/LinkMarkup.h"

#include "engine/Log.h"

#include <algorithm>

namespace MyGame::Services {

namespace {

bool IsContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so a two-byte letter raises the count once,
    // at its lead byte.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string WithLineBreaks(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), '|', '\n');
    return out;
}

}

LinkMarkup LinkMarkup::Parse(std::string_view text)
{
    LinkMarkup markup;
    std::size_t characters = 0;
    // Where the link being read started; a plain pair rather than an optional, which GCC's
    // optimiser takes for uninitialized.
    bool isOpen = false;
    std::size_t open = 0;
    auto fail = [&](std::string reason) {
        markup._links.clear();
        markup._displayed = WithLineBreaks(text);
        markup._problem = std::move(reason);
        return markup;
    };
    for (char c : text) {
        if (c == '[') {
            if (isOpen)
                return fail(Engine::Str("a \"[\" inside the link that starts at character ", open));
            isOpen = true;
            open = characters;
            continue;
        }
        if (c == ']') {
            if (!isOpen)
                return fail(Engine::Str("a \"]\" at character ", characters, " closes no link"));
            // "a [bc]" gives start 2 and end 4. "[]" gives an empty range, which LinksAtCharacter
            // never reports.
            markup._links.push_back({ open, characters });
            isOpen = false;
            continue;
        }
        markup._displayed += c == '|' ? '\n' : c;
        if (!IsContinuationByte(c))
            ++characters;
    }
    if (isOpen)
        return fail(Engine::Str("the link that starts at character ", open, " is never closed"));
    return markup;
}

std::vector<int> LinkMarkup::LinksAtCharacter(std::size_t index) const
{
    std::vector<int> hits;
    for (std::size_t k = 0; k < _links.size(); ++k)
        if (_links[k].start <= index && index < _links[k].end)
            hits.push_back(static_cast<int>(k));
    return hits;
}

}
