#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Services {

// The markup of the consent prompt's text: "[words]" is a tappable link, "|" a line break.
// "Read our [Terms of Use]|and [Privacy Policy]" shows two lines with links 0 and 1.
//
// Positions count characters (UTF-8 code points) of the displayed text, line breaks
// included: a link's start is its first character, its end the character after it, which
// is the text's length for a link that closes the text. A text whose brackets do not pair
// up (a lone "[" or "]", or one link inside another) has no links and shows as written,
// brackets included.
class LinkMarkup {
public:
    struct Link {
        std::size_t start = 0;
        std::size_t end = 0;
        friend bool operator==(const Link&, const Link&) = default;
    };

    static LinkMarkup Parse(std::string_view text);

    const std::string& Displayed() const { return _displayed; }
    const std::vector<Link>& Links() const { return _links; }
    bool IsWellFormed() const { return _problem.empty(); }
    // Why the text shows as written; empty when it is well formed.
    const std::string& Problem() const { return _problem; }
    // The links that hold the displayed character at `index`, in order.
    std::vector<int> LinksAtCharacter(std::size_t index) const;

private:
    std::string _displayed;
    std::vector<Link> _links;
    std::string _problem;
};

}
