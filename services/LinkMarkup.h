#pragma once
#include "engine/Math.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Services {

// The markup of the consent prompt's text: "[words]" is a tappable link, "|" a line break.
// "Read our [Terms of Use]|and [Privacy Policy]" shows two lines with links 0 and 1.
//
// Positions count characters (UTF-8 code points) of the displayed text: a link's start is
// its first character, its end the character after it, which is the text's length for a
// link that closes the text. A text whose brackets do not pair up (a lone "[" or "]", or
// one link inside another) has no links and shows as written, brackets included.
class LinkMarkup {
public:
    struct Link {
        std::size_t start = 0;
        std::size_t end = 0;
        friend bool operator==(const Link&, const Link&) = default;
    };

    // An area that starts empty and grows to take in points; a point is inside only
    // strictly between its corners.
    struct Bounds2D {
        Engine::Vector2 min { std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity() };
        Engine::Vector2 max { -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };
        void AddPoint(Engine::Vector2 point);
        bool Inside(Engine::Vector2 point) const;
    };

    // Reads the markup; `problem` says why a text shows as written.
    static LinkMarkup Parse(std::string_view text);

    const std::string& Displayed() const { return _displayed; }
    const std::vector<Link>& Links() const { return _links; }
    bool IsWellFormed() const { return _problem.empty(); }
    const std::string& Problem() const { return _problem; }

    // The tappable area of each link, from the text widget's caret positions: `caretAt(i)`
    // is the position before displayed character i (i equal to the length: after the
    // last), or nothing when the widget has no such position. The area runs from the
    // start caret to the end caret lowered by two line heights, scaled by `scale` as the
    // text's layout is; a link whose carets are missing gets an empty area.
    std::vector<Bounds2D> BuildBounds(const std::function<std::optional<Engine::Vector2>(std::size_t)>& caretAt,
        float lineHeight, float scale) const;
    // The links whose area holds the point, in order.
    static std::vector<int> LinksAt(const std::vector<Bounds2D>& bounds, Engine::Vector2 point);

private:
    std::string _displayed;
    std::vector<Link> _links;
    std::string _problem;
};

}
