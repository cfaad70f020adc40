#pragma once
#include "engine/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "services/LinkMarkup.h"

#include <string>
#include <vector>

namespace MyGame::Services {

// A text whose bracketed ranges are tappable links (see LinkMarkup); the consent window
// uses it for its terms and privacy links. A tap on a character of link k raises
// OnClickLink(k). Broken markup shows as written, with one warning, and has no links.
class LinkText : public Engine::Text, public Engine::IPointerClickHandler {
public:
    // Shows the markup's text and takes its links.
    void SetLinkText(const std::string& markup);
    const LinkMarkup& GetMarkup() const { return _markup; }

    // The links under a screen point, in order; none before a text was set.
    std::vector<int> LinksAt(Engine::Vector2 screen) const;

    void OnPointerClick(const Engine::PointerEventData& data) override;

    Engine::Event<int> OnClickLink;

private:
    LinkMarkup _markup;
};

}
