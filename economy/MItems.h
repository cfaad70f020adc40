#pragma once
#include "core/saves/SaveComponent.h"
#include "economy/IItems.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace MyGame::Economy {

// The inventory record, stored under "items".
struct ItemsState {
    // In the order the names first appeared; names are unique.
    std::vector<Item> Items;

    static constexpr bool NullsKeepDefaults = true;
    static ItemsState Default() { return {}; }
    static constexpr auto Fields() { return std::tuple { Core::Field("Items", &ItemsState::Items) }; }
};

// The player's inventory: the coin balance ("coins") and one item per owned customization
// element. Entries are only ever appended, never removed; counts stay from 0 to the
// largest 32-bit count. Gifts come from the player's level, the seasonal event and the
// customization catalogue, reached through the registry.
class MItems final : public Core::SaveComponent<ItemsState>, public IItems {
public:
    std::string_view ComponentName() const override { return "items"; }

    // Subscribes to saves and loads the record; a damaged stored list is mended (negative
    // counts read as 0, a repeated or empty name is dropped), with a warning.
    void Init();

    const Item* GetItem(std::string_view name) const override;
    [[nodiscard]] bool ChangeItemCount(std::string_view name, int delta) override;
    const std::vector<Item>& GetAllItems() const override { return State().Items; }
    std::vector<CustomizationElement> GetAvailableRewardItems() const override;
    void ShowReward(const CustomizationElement& element, std::function<void(RewardOutcome)> onComplete) override;
    std::vector<std::string> GetUnlockRewardItems(UnlockedNames mode) override;

    // The won levels from which gifts are given.
    static constexpr int FirstGiftLevel = 3;

protected:
    ItemsState CreateDefaultState() const override { return ItemsState::Default(); }

private:
    void Mend();
    Item* Find(std::string_view name);

    // Granted through the gift window since the shop last asked; not persisted.
    std::vector<std::string> _unlockElements;
};

}
