#pragma once
#include "economy/CustomizationElement.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Economy {

// The player's cosmetic choices: the card back and table colour in use, and how new ones
// are obtained. Ownership is an item of the items model named after the element. Every
// element handed out is a copy with IsBought, IsCurrent and Resource filled.
class ICustomization {
public:
    virtual ~ICustomization() = default;

    // The elements of a type, in catalogue order.
    virtual std::vector<CustomizationElement> GetElements(CustomizationType type) const = 0;
    // The card backs, then the table colours, each in catalogue order.
    virtual std::vector<CustomizationElement> GetElements() const = 0;
    // The element in use for the type; none only when the catalogue has no element of it.
    virtual std::optional<CustomizationElement> GetCurrentElement(CustomizationType type) const = 0;
    virtual std::optional<CustomizationElement> GetElement(CustomizationType type, std::string_view name) const = 0;

    // Puts an element in use (no ownership test); saved with the next save of the core.
    // A name the catalogue has not for that type changes nothing.
    virtual void SetCurrentElement(CustomizationType type, std::string_view name) = 0;
    // Obtains the element and puts it in use, saving at once. A priced element costs its
    // Value; an advertisement element is free here (the caller has had its advertisement
    // watched, see UnlockByAdvertise); one already owned is put in use without a charge.
    // False, with nothing changed, for a name the catalogue has not for that type, a level
    // gift (it is given, never sold) or too few coins.
    [[nodiscard]] virtual bool BuyElement(CustomizationType type, std::string_view name) = 0;
    // Shows a rewarded advertisement for an advertisement element and obtains it (as
    // BuyElement) only when the advertisement ran to its reward. `onComplete` gets whether
    // the element was obtained; an element already owned is put in use without one.
    virtual void UnlockByAdvertise(CustomizationType type, std::string_view name, std::function<void(bool)> onComplete)
        = 0;
    // The priced elements not owned yet whose price the coins cover, card backs first.
    virtual std::vector<CustomizationElement> GetElementForBuy() const = 0;
};

}
