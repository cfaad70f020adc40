#pragma once
#include "core/utilities/MyBehaviour.h"
#include "economy/CustomizationElement.h"
#include "engine/Event.h"
#include "engine/WeakRef.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace MyGame::Lobby {

class ShopElement;
class TabsController;

// The shop tab: every card back and the table colour paired with it, two cells a row, the
// pairs the player owns first. A tap puts an owned element in use, buys a priced one (or says
// how many coins are missing) or unlocks one by a rewarded advertisement watched to the end.
// Vertical drags scroll the grid; the position is kept between visits to the tab.
class ShopBehaviour final : public Core::MyBehaviour,
                            public Engine::IBeginDragHandler,
                            public Engine::IDragHandler,
                            public Engine::IEndDragHandler {
public:
    using Pair = std::pair<Economy::CustomizationElement, std::optional<Economy::CustomizationElement>>;
    // Builds one cell under the content: (content, type, its place in the grid) → the cell.
    using CellFactory
        = std::function<ShopElement&(Engine::GameObject& content, Economy::CustomizationType type, std::size_t index)>;

    Engine::WeakRef<Engine::GameObject> content;
    CellFactory makeCell;
    float cellHeight = 420;
    // Rows the page shows at once.
    int visibleRows = 3;

    // Raised when the player puts an owned element in use.
    Engine::Event<const std::string&> OnPlayerAction;

    void ReCreateList();
    void SetScrollPosition(int index);
    int GetElementRowIndex(const std::string& name) const;
    ShopElement* GetElement(const std::string& name) const;
    void GotoElement(const std::string& name, int shift);
    // The pairs in shop order.
    static std::vector<Pair> GetSortElements();
    bool IsReorder() const { return _isReorder; }
    const std::vector<Engine::WeakRef<ShopElement>>& Cells() const { return _shopElements; }

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

protected:
    void Start() override;

private:
    void CreateShopElements(const std::vector<Pair>& pairs);
    void DestroyCells();
    void OnChangeTab(const std::string& tab);
    bool HandleElementClick(ShopElement& cell);
    void UpdateElements(ShopElement& tapped, const std::optional<Economy::CustomizationElement>& previous);
    void SetContentY(float y);
    float MaxScroll() const;
    float CanvasUnitsPerPixel() const;

    Engine::WeakRef<TabsController> _tabsController;
    std::vector<Engine::WeakRef<ShopElement>> _shopElements;
    float _contentY = 0;
    float _contentBaseY = 0;
    bool _isReorder = false;
    bool _dragging = false;
};

}
