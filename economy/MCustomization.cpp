/*
 * Keeps which card back and table colour are in use and obtains new ones for coins or a watched
 * advertisement. Three sources meet here: the catalogue says what exists, the items model says
 * what is owned, and a working copy by type says what is in use. Init fills that copy from the
 * record, SetCurrentElement changes it, and PrepareForSave writes it back. Both ways of obtaining
 * an element end in BuyElement, which grants the item, puts it in use and saves.
 */
#include "economy/MCustomization.h"

#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "economy/CustomizationGraphicSettings.h"
#include "economy/CustomizationSettings.h"
#include "economy/IAdvertise.h"
#include "economy/IItems.h"
#include "economy/IPlayer.h"
#include "economy/MPlayer.h"
#include "engine/Log.h"

namespace MyGame::Economy {

namespace {

const CustomizationSettings& Catalogue()
{
    return CustomizationSettings::Instance();
}

}

// The values follow the field order of CustomizationState, card back first. They come from the
// catalogue, since CustomizationState::Default() leaves both names empty.
CustomizationState MCustomization::CreateDefaultState() const
{
    return { Catalogue().GetDefaultElementsNames(CustomizationType::ColorShirtCard),
        Catalogue().GetDefaultElementsNames(CustomizationType::ColorBackField) };
}

// The items model must be registered and initialized before this runs, because the default
// elements are granted through it.
void MCustomization::Init()
{
    Initialize();
    CustomizationState& state = State();
    if (GetLoadResult() != Core::LoadResult::Loaded) {
        // The record starts from its defaults: the player owns what it puts in use.
        IItems* items = Core::Game::Items();
        // An empty default name is skipped, as it would otherwise become a nameless item. Raising
        // the count of an element already held does no harm to ownership, which depends on
        // presence alone.
        for (const std::string* name : { &state.CurrentShirtCard, &state.CurrentBackField })
            if (!name->empty() && (!items || !items->ChangeItemCount(*name, 1)))
                Engine::Log::Warning(
                    Engine::Str("MCustomization: the default element \"", *name, "\" could not be given"));
    }
    for (CustomizationType type : AllValues(CustomizationType {})) {
        // Every type other than ColorShirtCard lands on CurrentBackField, and the working copy has
        // two slots indexed by the type's value. A further type needs its own field, its own slot
        // and a line in PrepareForSave.
        std::string& stored
            = type == CustomizationType::ColorShirtCard ? state.CurrentShirtCard : state.CurrentBackField;
        // The lookup is by type and name together, so a table colour stored as the card back is
        // replaced as well. The record keeps the old name until PrepareForSave overwrites it.
        if (!stored.empty() && Catalogue().GetElement(type, stored)) {
            CurrentOf(type) = stored;
            continue;
        }
        const std::string fallback = Catalogue().GetDefaultElementsNames(type);
        if (stored != fallback)
            Engine::Log::Warning(Engine::Str("save record \"shop_customization\": the ", ToString(type), " \"", stored,
                "\" is not in the catalogue; the default \"", fallback, "\" is used"));
        CurrentOf(type) = fallback;
    }
}

void MCustomization::PrepareForSave()
{
    State().CurrentShirtCard = CurrentOf(CustomizationType::ColorShirtCard);
    State().CurrentBackField = CurrentOf(CustomizationType::ColorBackField);
}

// Presence decides, not the count: an item held with count 0 is owned. Without an items model
// nothing is owned.
bool MCustomization::IsOwned(std::string_view name)
{
    const IItems* items = Core::Game::Items();
    return items && items->GetItem(name);
}

// Works on its own copy, so the catalogue entry stays as it is. The flags are a snapshot: a later
// purchase or change of choice does not reach elements already handed out.
CustomizationElement MCustomization::Fill(CustomizationElement element) const
{
    element.Resource = CustomizationGraphicSettings::Instance().GetResource(element.Name);
    element.IsBought = IsOwned(element.Name);
    element.IsCurrent = CurrentOf(element.Type) == element.Name;
    return element;
}

std::vector<CustomizationElement> MCustomization::GetElements(CustomizationType type) const
{
    std::vector<CustomizationElement> elements = Catalogue().GetElements(type);
    for (CustomizationElement& element : elements)
        element = Fill(std::move(element));
    return elements;
}

std::vector<CustomizationElement> MCustomization::GetElements() const
{
    std::vector<CustomizationElement> all;
    for (CustomizationType type : AllValues(CustomizationType {}))
        for (CustomizationElement& element : GetElements(type))
            all.push_back(std::move(element));
    return all;
}

std::optional<CustomizationElement> MCustomization::GetCurrentElement(CustomizationType type) const
{
    return GetElement(type, CurrentOf(type));
}

std::optional<CustomizationElement> MCustomization::GetElement(CustomizationType type, std::string_view name) const
{
    const CustomizationElement* element = Catalogue().GetElement(type, name);
    if (!element)
        return std::nullopt;
    return Fill(*element);
}

// Touches the working copy only, so State() and Current() show the old name until PrepareForSave
// runs.
void MCustomization::SetCurrentElement(CustomizationType type, std::string_view name)
{
    if (!Catalogue().GetElement(type, name)) {
        Engine::Log::Warning(Engine::Str("MCustomization: no ", ToString(type), " \"", name,
            "\" in the catalogue; the element in use stays \"", CurrentOf(type), "\""));
        return;
    }
    CurrentOf(type) = std::string(name);
}

bool MCustomization::BuyElement(CustomizationType type, std::string_view name)
{
    const CustomizationElement* element = Catalogue().GetElement(type, name);
    if (!element)
        return false;
    // Tested before the way of receiving, so choosing an owned element costs nothing, and a level
    // gift can be put in use once it has been given.
    if (IsOwned(element->Name)) {
        SetCurrentElement(type, name);
        return true;
    }
    switch (element->ReceiveType) {
    case ReceiveType::UnlockLevel:
        // Its Value is a level, not a price: a level gift is only ever given.
        return false;
    case ReceiveType::Advertise:
        break;
    case ReceiveType::Price: {
        IPlayer* player = Core::Game::Player();
        // The balance check and the charge are one step: at a price of 300, 250 coins are refused
        // untouched and 450 become 150.
        if (!player || !player->ChangeCountCoins(-element->Value))
            return false;
        break;
    }
    }
    IItems* items = Core::Game::Items();
    if (!items || !items->ChangeItemCount(element->Name, 1)) {
        Engine::Log::Warning(Engine::Str("MCustomization: \"", element->Name, "\" could not be given"));
        return false;
    }
    SetCurrentElement(type, name);
    // Saving comes last, so that the charge, the new item and the element in use are all in place
    // when it happens.
    if (Core::GameCore* core = Core::GameCore::Instance())
        core->Save(true);
    return true;
}

void MCustomization::UnlockByAdvertise(
    CustomizationType type, std::string_view name, std::function<void(bool)> onComplete)
{
    auto finish = [&onComplete](bool obtained) {
        if (onComplete)
            onComplete(obtained);
    };
    const CustomizationElement* element = Catalogue().GetElement(type, name);
    if (!element || element->ReceiveType != ReceiveType::Advertise) {
        finish(false);
        return;
    }
    if (IsOwned(element->Name)) {
        SetCurrentElement(type, name);
        finish(true);
        return;
    }
    IAdvertise* advertise = Core::Game::Advertise();
    if (!advertise) {
        finish(false);
        return;
    }
    // The completion may run long after this call returns, so it keeps its own copy of the name
    // instead of the view or the catalogue pointer. This placement is exempt from the
    // advertisement-free start in MAdvertise::IsAvailable.
    advertise->Play(AdvertisePlacement::Lobby_Shop_BuyItem,
        [type, elementName = element->Name, onComplete = std::move(onComplete)](bool rewarded) {
            // Through the registry: the shop may outlive this model across a restart.
            ICustomization* customization = Core::Game::Customization();
            // The order matters: without the reward, BuyElement is not reached and nothing is
            // granted.
            const bool obtained = rewarded && customization && customization->BuyElement(type, elementName);
            if (onComplete)
                onComplete(obtained);
        });
}

std::vector<CustomizationElement> MCustomization::GetElementForBuy() const
{
    const IItems* items = Core::Game::Items();
    const Item* coins = items ? items->GetItem(MPlayer::COINS) : nullptr;
    const int held = coins ? coins->Count : 0;
    std::vector<CustomizationElement> affordable;
    // Each price is compared with the whole balance on its own: with 300 coins, elements at 200
    // and 150 are both listed although only one can be bought. A price of 0 is left out.
    for (CustomizationElement& element : GetElements())
        if (element.ReceiveType == ReceiveType::Price && element.Value > 0 && element.Value <= held
            && !element.IsBought)
            affordable.push_back(std::move(element));
    return affordable;
}

}
