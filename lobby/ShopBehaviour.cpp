/*
 * Fills the shop grid with pairs of cells, a card back and its table colour, and handles taps, tab
 * changes and scrolling. Pair k occupies _shopElements[2k] and [2k + 1], which the row arithmetic
 * and the reordering rely on. A tap goes from the cell to HandleElementClick, which selects, buys
 * or asks for an unlock by advertisement and then refreshes the affected cells. A purchase only
 * sets _isReorder; the new order is applied when a tab other than the shop is chosen. Drags either
 * scroll the content or pass to the canvas's ControlSwipe.
 */
#include "lobby/ShopBehaviour.h"

#include "core/markers/CanvasIdentifier.h"
#include "core/registry/Game.h"
#include "core/windows/IWindowsManager.h"
#include "economy/IAdvertise.h"
#include "economy/ICustomization.h"
#include "economy/IItems.h"
#include "economy/IPlayer.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "lobby/NotEnoughCoinsWindow.h"
#include "lobby/ShopElement.h"
#include "lobby/TabsController.h"
#include "services/AudioManager.h"
#include "windows/ControlSwipe.h"

#include <algorithm>
#include <cmath>

namespace MyGame::Lobby {

namespace {

void PlaySound(const char* key)
{
    if (Services::AudioManager* audio = Services::AudioManager::Instance())
        audio->PlaySound(key);
}

// Returns null when the world has no canvas or the canvas has no ControlSwipe; the drag handlers
// then drop the gesture.
Zembra::Main::Windows::ControlSwipe* CanvasSwipe(Engine::World& world)
{
    Core::CanvasIdentifier* canvas = world.FindComponent<Core::CanvasIdentifier>();
    return canvas ? canvas->GetGameObject().GetComponent<Zembra::Main::Windows::ControlSwipe>() : nullptr;
}

}

void ShopBehaviour::Start()
{
    if (TabsController* tabs = GetWorld().FindComponent<TabsController>()) {
        _tabsController = Engine::RefTo(*tabs);
        tabs->OnChangeTab.Add(GetLifetime().Token(), [this](const std::string& tab) { OnChangeTab(tab); });
    }
    _isReorder = false;
    // Scrolling moves the content from where the layout put it.
    if (Engine::GameObject* holder = content.Get())
        _contentBaseY = holder->GetTransform().GetLocalPosition().y;
    // The base height has to be read before this point, since SetScrollPosition places the content
    // relative to it.
    CreateShopElements(GetSortElements());
    SetScrollPosition(0);
}

// Pairs each card back with the table colour linked to it, then puts pairs with an owned item
// first, in the order of the owned list, and the rest after them in catalogue order.
std::vector<ShopBehaviour::Pair> ShopBehaviour::GetSortElements()
{
    std::vector<Pair> remaining;
    Economy::ICustomization* customization = Core::Game::Customization();
    if (!customization)
        return remaining;
    const std::vector<Economy::CustomizationElement> all = customization->GetElements();
    for (const Economy::CustomizationElement& back : all) {
        if (back.Type != Economy::CustomizationType::ColorShirtCard)
            continue;
        std::optional<Economy::CustomizationElement> table;
        // There is no early exit, so if several table colours link to one card back, the last one
        // wins.
        for (const Economy::CustomizationElement& field : all)
            if (field.Type == Economy::CustomizationType::ColorBackField && field.LinkElement == back.Name)
                table = field;
        remaining.emplace_back(back, table);
    }
    std::vector<Pair> sorted;
    if (Economy::IItems* items = Core::Game::Items()) {
        const auto& owned = items->GetAllItems();
        // Walking backwards while inserting at the front keeps the owned order, and a pair takes
        // the place of its later item: for card1, card2, table1 the result is pair 2, then pair 1.
        for (auto item = owned.rbegin(); item != owned.rend(); ++item) {
            auto pair = std::find_if(remaining.begin(), remaining.end(), [&](const Pair& p) {
                return p.first.Name == item->Name || (p.second && p.second->Name == item->Name);
            });
            // Nothing is left to place if the item is not a shop pair or its pair was already
            // moved by a later item.
            if (pair == remaining.end())
                continue;
            sorted.insert(sorted.begin(), *pair);
            remaining.erase(pair);
        }
    }
    sorted.insert(sorted.end(), remaining.begin(), remaining.end());
    return sorted;
}

// Only forgets the old cells; callers that replace a list run DestroyCells first, or the old
// objects would stay under the holder.
void ShopBehaviour::CreateShopElements(const std::vector<Pair>& pairs)
{
    _shopElements.clear();
    Engine::GameObject* holder = content.Get();
    if (!holder || !makeCell)
        return;
    auto make = [&](const Economy::CustomizationElement& element) {
        ShopElement& cell = makeCell(*holder, element.Type, _shopElements.size());
        cell.Initialize(element, [this](ShopElement& tapped) { return HandleElementClick(tapped); });
        _shopElements.push_back(Engine::RefTo(cell));
    };
    for (const Pair& pair : pairs) {
        make(pair.first);
        // A card back without its table colour keeps an inert cell, so the grid stays in two columns.
        Economy::CustomizationElement none;
        none.Type = Economy::CustomizationType::ColorBackField;
        make(pair.second ? *pair.second : none);
    }
}

void ShopBehaviour::DestroyCells()
{
    for (const auto& cell : _shopElements)
        if (ShopElement* live = cell.Get())
            GetWorld().Destroy(live->GetGameObject());
    _shopElements.clear();
}

void ShopBehaviour::ReCreateList()
{
    DestroyCells();
    CreateShopElements(GetSortElements());
}

// Two cells make a row and an odd last cell counts as a full one. With 14 cells and 4 visible
// rows, 7 - 4 leaves three cell heights; a list that fits gives 0, which also keeps the clamp in
// SetContentY valid.
float ShopBehaviour::MaxScroll() const
{
    int rows = static_cast<int>((_shopElements.size() + 1) / 2);
    return std::max(0.0f, cellHeight * static_cast<float>(rows - visibleRows));
}

// _contentY is the offset from the base height, never the position itself, so repeated calls do
// not add up.
void ShopBehaviour::SetContentY(float y)
{
    _contentY = std::clamp(y, 0.0f, MaxScroll());
    if (Engine::GameObject* holder = content.Get()) {
        Engine::Vector3 position = holder->GetTransform().GetLocalPosition();
        holder->GetTransform().SetLocalPosition({ position.x, _contentBaseY + _contentY, position.z });
    }
}

void ShopBehaviour::SetScrollPosition(int index)
{
    SetContentY(cellHeight * static_cast<float>(index));
}

// Cell 5 is in row 2. An unknown name also gives 0, so GotoElement then scrolls to the top.
int ShopBehaviour::GetElementRowIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < _shopElements.size(); ++i)
        if (ShopElement* cell = _shopElements[i].Get(); cell && cell->Data().Name == name)
            return static_cast<int>(i / 2);
    return 0;
}

ShopElement* ShopBehaviour::GetElement(const std::string& name) const
{
    for (const auto& cell : _shopElements)
        if (ShopElement* live = cell.Get(); live && !live->IsEmpty() && live->Data().Name == name)
            return live;
    return nullptr;
}

// Leaves `shift` rows visible above the element: row 5 with shift 1 puts row 4 on top, and row 0
// stays at 0.
void ShopBehaviour::GotoElement(const std::string& name, int shift)
{
    SetScrollPosition(std::max(0, GetElementRowIndex(name) - shift));
}

// Entering the shop points at something: newly unlocked items are lit and the first is scrolled
// to, otherwise the first element for buying. Choosing another tab is when the grid is rebuilt or
// reordered, so cells do not change places while the player is tapping them.
void ShopBehaviour::OnChangeTab(const std::string& tab)
{
    if (tab == TabsController::TAB_SHOP_NAME) {
        std::vector<std::string> unlocked;
        if (Economy::IItems* items = Core::Game::Items())
            unlocked = items->GetUnlockRewardItems(Economy::UnlockedNames::Clear);
        if (!unlocked.empty()) {
            for (const std::string& name : unlocked)
                for (const auto& cell : _shopElements)
                    if (ShopElement* live = cell.Get(); live && live->Data().Name == name)
                        live->SetLight();
            GotoElement(unlocked.front(), 1);
            return;
        }
        if (Economy::ICustomization* customization = Core::Game::Customization()) {
            auto forBuy = customization->GetElementForBuy();
            if (!forBuy.empty())
                GotoElement(forBuy.front().Name, 1);
        }
        return;
    }
    std::vector<Pair> pairs = GetSortElements();
    // Two cells per pair; a different count means the cells cannot be reused and have to be made
    // anew.
    if (pairs.size() * 2 != _shopElements.size()) {
        DestroyCells();
        CreateShopElements(pairs);
        return;
    }
    if (!_isReorder)
        return;
    _isReorder = false;
    // The counts match here, so both indices are in range. Cells stay where they are and only take
    // new data: pair 3 goes into cells 6 and 7.
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (ShopElement* back = _shopElements[2 * k].Get())
            back->UpdateData(pairs[k].first, true);
        if (ShopElement* table = _shopElements[2 * k + 1].Get()) {
            Economy::CustomizationElement none;
            none.Type = Economy::CustomizationType::ColorBackField;
            table->UpdateData(pairs[k].second ? *pairs[k].second : none, true);
        }
    }
}

// Returns true only when coins bought the element; selecting, an advertisement or a refusal all
// return false.
bool ShopBehaviour::HandleElementClick(ShopElement& cell)
{
    PlaySound("audio_main_click");
    Economy::ICustomization* customization = Core::Game::Customization();
    if (!customization)
        return false;
    const Economy::CustomizationElement tapped = cell.Data();
    // Read before the model changes, because UpdateElements needs the former selection to refresh
    // its cell.
    std::optional<Economy::CustomizationElement> current = customization->GetCurrentElement(tapped.Type);
    // A stale current element (none) compares with nothing.
    if (current && current->Name == tapped.Name)
        return false;
    if (tapped.IsBought) {
        OnPlayerAction.Emit(tapped.Name);
        customization->SetCurrentElement(tapped.Type, tapped.Name);
        UpdateElements(cell, current);
        return false;
    }
    switch (tapped.ReceiveType) {
    case Economy::ReceiveType::UnlockLevel:
        return false;
    case Economy::ReceiveType::Advertise: {
        Economy::IAdvertise* advertise = Core::Game::Advertise();
        if (!advertise || !advertise->IsAvailable(Economy::AdvertisePlacement::Lobby_Shop_BuyItem))
            return false;
        // The callback holds raw pointers, so both lifetimes are tracked: DestroyCells can remove
        // the cell while the shop lives on.
        const Engine::LifetimeToken alive = cell.GetLifetime().Token();
        const Engine::LifetimeToken shopAlive = GetLifetime().Token();
        ShopElement* target = &cell;
        // The model pays only for an advertisement watched to its end.
        customization->UnlockByAdvertise(
            tapped.Type, tapped.Name, [this, alive, shopAlive, target, current](bool obtained) {
                // The lobby may be gone when the advertisement ends; its cells with it.
                if (obtained && alive.IsAlive() && shopAlive.IsAlive())
                    UpdateElements(*target, current);
            });
        return false;
    }
    case Economy::ReceiveType::Price:
        break;
    }
    if (customization->BuyElement(tapped.Type, tapped.Name)) {
        PlaySound("audio_shop_buy_stars");
        _isReorder = true;
        UpdateElements(cell, current);
        return true;
    }
    int coins = 0;
    if (Economy::IPlayer* player = Core::Game::Player())
        coins = player->Coins();
    if (Zembra::Main::Windows::IWindowsManager* windows = Zembra::Main::Windows::IWindowsManager::Instance()) {
        NotEnoughCoinsWindow::Data missing;
        // A price of 500 with 320 coins reports 180. Without a player the whole price is reported,
        // and the lower bound keeps the number from going negative.
        missing.CountEnoughCoins = std::max(0, tapped.Value - coins);
        windows->ShowWindow(NotEnoughCoinsWindow::Name, Zembra::Main::Windows::Options(missing));
    }
    return false;
}

// Refreshes just the two cells whose state can have changed; a previous element with no cell in
// the grid is passed over.
void ShopBehaviour::UpdateElements(ShopElement& tapped, const std::optional<Economy::CustomizationElement>& previous)
{
    tapped.UpdateData();
    if (previous)
        if (ShopElement* old = GetElement(previous->Name))
            old->UpdateData();
}

// Turns a drag in screen pixels into canvas units: at a scale factor of 2, 10 pixels are 5 units.
// Without a scaler or a positive factor, one pixel counts as one unit.
float ShopBehaviour::CanvasUnitsPerPixel() const
{
    Core::CanvasIdentifier* canvas = GetWorld().FindComponent<Core::CanvasIdentifier>();
    const Engine::CanvasScaler* scaler
        = canvas ? canvas->GetGameObject().GetComponent<Engine::CanvasScaler>() : nullptr;
    if (!scaler)
        return 1;
    const Engine::Screen& screen = GetWorld().GetScreen();
    float factor
        = scaler->GetScaleFactor({ static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()) });
    return factor > 0 ? 1 / factor : 1;
}

// The direction is decided once here and holds for the whole gesture, with ties going to
// scrolling: a delta of (3, -8) scrolls, (8, 3) goes to the swipe.
void ShopBehaviour::OnBeginDrag(const Engine::PointerEventData& data)
{
    // Sideways drags belong to the tabs; only vertical ones scroll the grid.
    _dragging = std::abs(data.delta.y) >= std::abs(data.delta.x);
    if (!_dragging)
        if (auto* swipe = CanvasSwipe(GetWorld()))
            swipe->OnBeginDrag(data);
}

void ShopBehaviour::OnDrag(const Engine::PointerEventData& data)
{
    if (_dragging) {
        // Screen y grows downwards; the content moves up as the finger does.
        SetContentY(_contentY - data.delta.y * CanvasUnitsPerPixel());
        return;
    }
    if (auto* swipe = CanvasSwipe(GetWorld()))
        swipe->OnDrag(data);
}

// The swipe gets the end only of gestures whose beginning it was given.
void ShopBehaviour::OnEndDrag(const Engine::PointerEventData& data)
{
    if (_dragging) {
        _dragging = false;
        return;
    }
    if (auto* swipe = CanvasSwipe(GetWorld()))
        swipe->OnEndDrag(data);
}

}
