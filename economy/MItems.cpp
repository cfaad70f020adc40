/*
 * Holds the inventory as a list of named counts, works out which gifts are due and grants them
 * through the gift window. Init loads the record and mends it, so the other methods can rely on
 * unique, non-empty names and counts of 0 or more; ChangeItemCount keeps that range afterwards.
 * Having an entry at all is what marks an element as owned, which the gift search relies on. Names
 * granted through the window are also kept in a separate list in memory.
 */
#include "economy/MItems.h"

#include "core/registry/Game.h"
#include "core/windows/IWindowsManager.h"
#include "economy/EventSettings.h"
#include "economy/ICustomization.h"
#include "economy/IEvent.h"
#include "economy/IPlayer.h"
#include "economy/PresentWindowData.h"
#include "engine/Log.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <set>

namespace MyGame::Economy {

void MItems::Init()
{
    Initialize();
    Mend();
}

// Builds a new list in the stored order, in which the first entry of a name wins: "coins" 50
// followed by "coins" 80 leaves 50, not 130. The index in the warnings is the position in the
// record as loaded.
void MItems::Mend()
{
    std::vector<Item>& items = State().Items;
    std::set<std::string, std::less<>> seen;
    std::vector<Item> kept;
    kept.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        const std::string where = Engine::Str("save record \"items\": /Items/", i);
        if (item.Name.empty() || seen.contains(item.Name)) {
            Engine::Log::Warning(Engine::Str(where,
                item.Name.empty() ? ": an item without a name" : ": a second \"" + item.Name + "\"", "; dropped"));
            continue;
        }
        if (item.Count < 0) {
            Engine::Log::Warning(
                Engine::Str(where, "/Count: a count cannot be negative, got ", item.Count, "; read as 0"));
            item.Count = 0;
        }
        // The name is noted before the move, which may leave item.Name empty.
        seen.insert(item.Name);
        kept.push_back(std::move(item));
    }
    items = std::move(kept);
}

// The pointer leads into the vector, so adding an item can invalidate it; use it before the next
// addition. The same holds for GetItem.
Item* MItems::Find(std::string_view name)
{
    for (Item& item : State().Items)
        if (item.Name == name)
            return &item;
    return nullptr;
}

const Item* MItems::GetItem(std::string_view name) const
{
    for (const Item& item : State().Items)
        if (item.Name == name)
            return &item;
    return nullptr;
}

bool MItems::ChangeItemCount(std::string_view name, int delta)
{
    Item* item = Find(name);
    // The sum is made in 64 bits, so 2147483647 + 1 is seen as too large instead of overflowing. A
    // count of 5 with a delta of -7 gives -2 and is refused.
    const std::int64_t count = (item ? std::int64_t { item->Count } : 0) + delta;
    // A refused change adds no item: an item's presence is what owning an element means.
    if (count < 0 || count > std::numeric_limits<int>::max())
        return false;
    if (!item)
        item = &State().Items.emplace_back(Item { std::string(name), 0 });
    item->Count = static_cast<int>(count);
    return true;
}

std::vector<CustomizationElement> MItems::GetAvailableRewardItems() const
{
    std::vector<CustomizationElement> gifts;
    const IPlayer* player = Core::Game::Player();
    const ICustomization* customization = Core::Game::Customization();
    if (!player || !customization || player->Level() < FirstGiftLevel)
        return gifts;
    const std::vector<CustomizationElement> elements = customization->GetElements();

    // Pending event gifts come first; level gifts wait until they are all owned.
    const IEvent* event = Core::Game::Event();
    const EventType type = event ? event->EventType() : EventType::None;
    if (const EventSettings::EventData* data = EventSettings::Instance().GetEventData(type)) {
        // The gifts follow the order of the event's own list. A name without a catalogue element
        // is passed over, and the first element of that name settles it, owned or not.
        for (const std::string& name : data->Rewards) {
            for (const CustomizationElement& element : elements) {
                if (element.Name != name)
                    continue;
                if (!GetItem(element.Name))
                    gifts.push_back(element);
                break;
            }
        }
    }
    if (!gifts.empty())
        return gifts;

    // A gift with Value 5 is due at level 5 and at any later level until it is owned, so gifts
    // missed earlier are still offered.
    for (const CustomizationElement& element : elements)
        if (element.ReceiveType == ReceiveType::UnlockLevel && element.Value <= player->Level()
            && !GetItem(element.Name))
            gifts.push_back(element);
    return gifts;
}

void MItems::ShowReward(const CustomizationElement& element, std::function<void(RewardOutcome)> onComplete)
{
    // The outcome is reported once, whichever of the window's endings comes first.
    auto pending = std::make_shared<std::function<void(RewardOutcome)>>(std::move(onComplete));
    auto report = [pending](RewardOutcome outcome) {
        // Emptied before the call, so a completion that triggers another ending of this window
        // cannot be run twice. The explicit nullptr is needed because a moved-from std::function
        // has no guaranteed state.
        std::function<void(RewardOutcome)> call = std::move(*pending);
        *pending = nullptr;
        if (call)
            call(outcome);
    };

    Zembra::Main::Windows::IWindowsManager* windows = Zembra::Main::Windows::IWindowsManager::Instance();
    if (!windows) {
        Engine::Log::Warning(
            Engine::Str("MItems: no windows manager to show the gift \"", element.Name, "\" with; it is not granted"));
        report(RewardOutcome::NotShown);
        return;
    }

    Zembra::Main::Windows::Options options(PresentWindowData { element, EventType::None });
    const std::string name = element.Name;
    options.ExecuteOnSubmitActionWindow = [pending, report, name] {
        // A second submit of the same window finds the outcome reported and grants nothing.
        if (!*pending)
            return;
        // Through the registry: the model that opened the window may have been replaced since.
        auto* items = dynamic_cast<MItems*>(Core::Game::Items());
        if (!items || !items->ChangeItemCount(name, 1)) {
            Engine::Log::Warning(Engine::Str("MItems: the gift \"", name, "\" could not be granted"));
            report(RewardOutcome::NotShown);
            return;
        }
        // Recorded before the report, so a completion that reads GetUnlockRewardItems already
        // finds this name.
        items->_unlockElements.push_back(name);
        report(RewardOutcome::Granted);
    };
    // Closing after an accepted gift changes nothing, as Granted has already used up the
    // completion. Closing without accepting reports NotShown.
    options.ExecuteOnClosedWindow = [report] { report(RewardOutcome::NotShown); };
    if (!windows->ShowWindow(PresentWindowData::WindowName, std::move(options)))
        report(RewardOutcome::NotShown);
}

std::vector<std::string> MItems::GetUnlockRewardItems(UnlockedNames mode)
{
    if (mode == UnlockedNames::Keep)
        return _unlockElements;
    // Hands over the whole list and leaves an empty one, so the next call returns only names
    // granted after this one.
    return std::exchange(_unlockElements, {});
}

}
