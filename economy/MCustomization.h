#pragma once
#include "core/saves/SaveComponent.h"
#include "economy/ICustomization.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>

namespace MyGame::Economy {

// The customization record, stored under "shop_customization": the elements in use.
struct CustomizationState {
    std::string CurrentShirtCard;
    std::string CurrentBackField;

    static constexpr bool NullsKeepDefaults = true;
    static CustomizationState Default() { return {}; }
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("CurrentShirtCard", &CustomizationState::CurrentShirtCard),
            Core::Field("CurrentBackField", &CustomizationState::CurrentBackField) };
    }
};

// The customization model: the card back and table colour in use (a working copy written
// into the record before each save), what the player may buy, and obtaining an element.
// Ownership lives in the items model; the catalogue and pictures are the settings assets
// CustomizationSettings and CustomizationGraphicSettings.
//
// Whenever the record starts from its defaults (a first run or a damaged record), the
// default card back and table colour are given to the player. A stored element the
// catalogue no longer has for its type is replaced by the type's default, with a warning.
class MCustomization final : public Core::SaveComponent<CustomizationState>, public ICustomization {
public:
    std::string_view ComponentName() const override { return "shop_customization"; }

    void Init();

    std::vector<CustomizationElement> GetElements(CustomizationType type) const override;
    std::vector<CustomizationElement> GetElements() const override;
    std::optional<CustomizationElement> GetCurrentElement(CustomizationType type) const override;
    std::optional<CustomizationElement> GetElement(CustomizationType type, std::string_view name) const override;
    void SetCurrentElement(CustomizationType type, std::string_view name) override;
    [[nodiscard]] bool BuyElement(CustomizationType type, std::string_view name) override;
    void UnlockByAdvertise(
        CustomizationType type, std::string_view name, std::function<void(bool)> onComplete) override;
    std::vector<CustomizationElement> GetElementForBuy() const override;

    // The card back in the record as of the last save.
    const std::string& Current() const { return State().CurrentShirtCard; }

protected:
    CustomizationState CreateDefaultState() const override;
    void PrepareForSave() override;

private:
    CustomizationElement Fill(CustomizationElement element) const;
    std::string& CurrentOf(CustomizationType type) { return _customizations[static_cast<std::size_t>(type)]; }
    const std::string& CurrentOf(CustomizationType type) const
    {
        return _customizations[static_cast<std::size_t>(type)];
    }
    static bool IsOwned(std::string_view name);

    // The working copy of the elements in use, by type.
    std::array<std::string, 2> _customizations;
};

}
