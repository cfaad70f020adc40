#pragma once
#include "core/saves/SaveRecord.h"
#include "economy/CustomizationElement.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace MyGame::Economy {

// One inventory entry: "coins" or an owned customization element.
struct Item {
    std::string Name;
    // Never negative.
    int Count = 0;

    friend bool operator==(const Item&, const Item&) = default;
    static constexpr bool NullsKeepDefaults = true;
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("Name", &Item::Name), Core::Field("Count", &Item::Count) };
    }
};

// How a gift shown with ShowReward ended.
enum class RewardOutcome {
    // The player accepted it and owns it now.
    Granted,
    // The gift window could not be opened; nothing was granted.
    NotShown,
};

// Whether GetUnlockRewardItems also forgets the names it returns.
enum class UnlockedNames { Keep, Clear };

// The player's inventory of named counts, and the gifts due to the player.
class IItems {
public:
    virtual ~IItems() = default;

    // The item of that name (exact comparison), or nullptr.
    virtual const Item* GetItem(std::string_view name) const = 0;
    // Applies `delta`, adding the item with count 0 first when it is missing. False, with
    // the count unchanged, when the count would fall below 0 or pass the largest 32-bit count.
    [[nodiscard]] virtual bool ChangeItemCount(std::string_view name, int delta) = 0;
    // Every item, in the order the names first appeared.
    virtual const std::vector<Item>& GetAllItems() const = 0;

    // The customization elements due as gifts now: the current event's unowned gifts while
    // any is pending, else the unowned level gifts the player's level has reached. Empty
    // below level 3.
    virtual std::vector<CustomizationElement> GetAvailableRewardItems() const = 0;
    // Opens the gift window for `element`; when the player accepts, grants it and reports
    // Granted. When the window cannot be opened, reports NotShown. `onComplete` runs exactly
    // once either way, so a chain of gifts always goes on.
    virtual void ShowReward(const CustomizationElement& element, std::function<void(RewardOutcome)> onComplete) = 0;
    // The names granted through the gift window since the list was last cleared, in grant
    // order; not persisted.
    virtual std::vector<std::string> GetUnlockRewardItems(UnlockedNames mode) = 0;
};

}
