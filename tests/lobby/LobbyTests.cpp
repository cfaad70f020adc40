/*
 * Runs the real lobby scene in a headless world, over fake player and customization models that
 * keep their data in the static Shelf. A test calls Stock() to fill the shelf and then makes a
 * LobbyHost, which installs the fakes, creates the models and loads the scene. Taps, drags and
 * button events drive the scene, and results are read from its texts, its positions and the shelf.
 * The shelf outlives each test, so it must be filled before every LobbyHost.
 */
#include "core/registry/Game.h"
#include "economy/ICustomization.h"
#include "economy/IItems.h"
#include "economy/IPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/backend/null/Headless.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyScene.h"
#include "lobby/ShopBehaviour.h"
#include "lobby/ShopElement.h"
#include "lobby/TabsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace MyGame;
using Economy::CustomizationElement;
using Economy::CustomizationType;
using Economy::ReceiveType;

// The models the lobby reads, as plain values a test sets.
struct Shelf {
    // Static because Game is given the fakes as types and creates them itself, which leaves a test
    // no object to set values on.
    static inline int coins = 0;
    static inline int level = 0;
    static inline std::vector<CustomizationElement> elements;
    static inline std::vector<Economy::Item> items;
};

class FakePlayer final : public Economy::IPlayer {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    int Level() const override { return Shelf::level; }
    int LevelDB() const override { return Shelf::level; }
    int Coins() const override { return Shelf::coins; }
    bool IsShowRateUs() const override { return false; }
    bool ChangeCountCoins(int delta) override
    {
        // A change that would go below zero is refused with nothing altered or announced; reaching
        // exactly zero is allowed. From 250, a change of -200 leaves 50 and emits (50, -200), so
        // listeners get the new total first.
        if (Shelf::coins + delta < 0)
            return false;
        Shelf::coins += delta;
        OnChangeCountCoins.Emit(Shelf::coins, delta);
        return true;
    }
    void ShowRateUsWindow(std::function<void(bool)> done) override { done(false); }
};

class FakeCustomization final : public Economy::ICustomization {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    std::vector<CustomizationElement> GetElements(CustomizationType type) const override
    {
        // Elements are handed out as copies, so a holder sees a later purchase only after asking
        // again.
        std::vector<CustomizationElement> of;
        for (const auto& element : Shelf::elements)
            if (element.Type == type)
                of.push_back(element);
        return of;
    }
    std::vector<CustomizationElement> GetElements() const override { return Shelf::elements; }
    std::optional<CustomizationElement> GetCurrentElement(CustomizationType type) const override
    {
        for (const auto& element : Shelf::elements)
            if (element.Type == type && element.IsCurrent)
                return element;
        return std::nullopt;
    }
    std::optional<CustomizationElement> GetElement(CustomizationType type, std::string_view name) const override
    {
        for (const auto& element : Shelf::elements)
            if (element.Type == type && element.Name == name)
                return element;
        return std::nullopt;
    }
    void SetCurrentElement(CustomizationType type, std::string_view name) override
    {
        // Sets the flag on the named element and clears it on the others of the same type; the
        // other type is untouched. A name that is not found leaves the type with no current
        // element.
        for (auto& element : Shelf::elements)
            if (element.Type == type)
                element.IsCurrent = element.Name == name;
    }
    bool BuyElement(CustomizationType type, std::string_view name) override
    {
        for (auto& element : Shelf::elements)
            if (element.Type == type && element.Name == name) {
                // Only priced elements cost coins, and a price equal to the coins held is enough.
                // With 250 coins a price of 200 passes, and with the remaining 50 a price of 900
                // is refused before anything changes.
                if (element.ReceiveType == ReceiveType::Price && Shelf::coins < element.Value)
                    return false;
                if (element.ReceiveType == ReceiveType::Price)
                    Shelf::coins -= element.Value;
                element.IsBought = true;
                // Walks the same vector this loop is in, which is fine because it flips flags and
                // never adds or removes elements.
                SetCurrentElement(type, name);
                return true;
            }
        return false;
    }
    void UnlockByAdvertise(CustomizationType, std::string_view, std::function<void(bool)> done) override
    {
        // Answers at once, within the call, that no advert was watched, so nothing is unlocked.
        done(false);
    }
    std::vector<CustomizationElement> GetElementForBuy() const override { return {}; }
};

CustomizationElement Element(std::string name, CustomizationType type, ReceiveType receive, int value,
    std::string link = {}, bool bought = false, bool current = false)
{
    CustomizationElement element;
    element.Name = std::move(name);
    element.Type = type;
    element.ReceiveType = receive;
    element.Value = value;
    // For a table colour this is the name of the card back it is paired with in the shop; it stays
    // empty for the backs.
    element.LinkElement = std::move(link);
    element.IsBought = bought;
    element.IsCurrent = current;
    element.Resource = type == CustomizationType::ColorShirtCard ? "backs/back_01" : "tables/table_green_preview";
    return element;
}

struct LobbyHost {
    LobbyHost()
    {
        // The order matters: the fakes are installed before Create() makes the models, and the
        // models exist before the lobby scene that reads them is loaded.
        Core::Game::Install<Economy::IPlayer, FakePlayer>(Core::GameModel::Player);
        Core::Game::Install<Economy::ICustomization, FakeCustomization>(Core::GameModel::Customization);
        Core::Game::Create();
        // The width matters to the tab test, where one page is 1080 units wide.
        host.world.GetScreen().SetSize(1080, 1920);
        Lobby::InstallLobby(host.world);
        host.world.LoadScene("Lobby");
        scene.WaitFrames(3);
    }
    ~LobbyHost()
    {
        // The models are cleared before their registrations are removed. This body runs ahead of
        // the members' destruction, so the world is still there.
        Core::Game::Clear();
        Core::Game::Uninstall(Core::GameModel::Player);
        Core::Game::Uninstall(Core::GameModel::Customization);
    }
    Lobby::TabsController& Tabs() { return *host.world.FindComponent<Lobby::TabsController>(); }
    std::string TextOf(const char* name)
    {
        // A missing object or text component gives "(none)", so a check fails with a readable
        // difference and not on a null pointer.
        Engine::GameObject* object = scene.Find(name);
        Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }

    // Declared first so that it is destroyed last and captures the log through both the start and
    // the end of the world.
    Engine::LogCapture quiet;
    Engine::Headless host;
    // Declared after the host whose world it refers to, so the scope ends before that world does.
    Engine::World::Scope current { host.world };
    Engine::SceneDriver scene { host.world, host.driver, host.backend };
};

void Stock()
{
    // Chosen to sit between the prices: 250 coins pay for back_02 at 200 but not for back_03 at
    // 900. Level 4 is also short of the 10 that back_04 asks for.
    Shelf::coins = 250;
    Shelf::level = 4;
    Shelf::elements = {
        Element("back_01", CustomizationType::ColorShirtCard, ReceiveType::Price, 0, {}, true, true),
        Element("back_02", CustomizationType::ColorShirtCard, ReceiveType::Price, 200),
        Element("back_03", CustomizationType::ColorShirtCard, ReceiveType::Price, 900),
        Element("back_04", CustomizationType::ColorShirtCard, ReceiveType::UnlockLevel, 10),
        Element("table_green", CustomizationType::ColorBackField, ReceiveType::Price, 0, "back_01", true, true),
        Element("table_blue", CustomizationType::ColorBackField, ReceiveType::Price, 300, "back_02"),
        Element("table_red", CustomizationType::ColorBackField, ReceiveType::Price, 300, "back_03"),
    };
}

TEST(Lobby, HomeShowsTheNextLevelAndTheCoins)
{
    Stock();
    LobbyHost lobby;
    EXPECT_EQ(lobby.TextOf("CountCoins"), "250");
    // The stored level 4 counts from zero, so the player sees 5.
    EXPECT_EQ(lobby.TextOf("LevelNumber"), "5");
    EXPECT_EQ(lobby.Tabs().GetCurrentTabName(), "Home");
}

TEST(Lobby, TabButtonsAndSwipesChangeTheTab)
{
    Stock();
    LobbyHost lobby;
    std::vector<std::string> announced;
    // Subscribed once the lobby is up, so the opening on Home is not in the list.
    auto heard = lobby.Tabs().OnChangeTab.Add([&](const std::string& tab) { announced.push_back(tab); });

    ASSERT_TRUE(lobby.scene.Tap("ShopTab"));
    lobby.scene.WaitSeconds(0.5);
    EXPECT_EQ(lobby.Tabs().GetCurrentTabName(), "Shop");
    Engine::GameObject* contents = lobby.scene.Find("TabContents");
    ASSERT_NE(contents, nullptr);
    EXPECT_NEAR(contents->GetTransform().GetLocalPosition().x, 0, 1) << "the shop page is the first";

    // A slow drag of a fifth of the width is no swipe: the pages come back.
    lobby.scene.DragAt({ 300, 1000 }, { 216, 0 }, 12);
    lobby.scene.WaitSeconds(0.5);
    EXPECT_EQ(lobby.Tabs().GetCurrentTabName(), "Shop");
    // Past half the width to the left: home, the page to the right.
    lobby.scene.DragAt({ 900, 1000 }, { -700, 0 }, 12);
    // 700 of 1080 units is more than the half page of 540, so the page turns. The wait gives the
    // slide time to settle before the position is read.
    lobby.scene.WaitSeconds(0.5);
    EXPECT_EQ(lobby.Tabs().GetCurrentTabName(), "Home");
    EXPECT_NEAR(contents->GetTransform().GetLocalPosition().x, -1080, 1);
    // Two entries for three gestures: the short drag that sprang back announced nothing.
    EXPECT_EQ(announced, (std::vector<std::string> { "Shop", "Home" }));
}

TEST(Lobby, ShopBuysWithEnoughCoinsOnlyAndKeepsTwoColumns)
{
    Stock();
    LobbyHost lobby;
    auto* shop = lobby.host.world.FindComponent<Lobby::ShopBehaviour>();
    ASSERT_NE(shop, nullptr);
    // Four card backs, each with its table colour or an inert cell (back_04 has none).
    ASSERT_EQ(shop->Cells().size(), 8u);
    EXPECT_EQ(shop->Cells()[0].Get()->Data().Name, "back_01") << "owned pairs first";
    // Cells come in pairs, a back and then its table, so index 7 is the partner of the fourth
    // back.
    EXPECT_TRUE(shop->Cells()[7].Get()->IsEmpty());

    Lobby::ShopElement* affordable = shop->GetElement("back_02");
    Lobby::ShopElement* dear = shop->GetElement("back_03");
    ASSERT_TRUE(affordable && dear);
    lobby.Tabs().ShowShop(false);
    lobby.scene.WaitFrames(2);
    // Emits the click on the button directly, so the purchase does not depend on where the cell
    // lies on the screen.
    affordable->buyButton.Get()->OnClick.Emit();
    EXPECT_EQ(Shelf::coins, 50);
    EXPECT_TRUE(affordable->Data().IsBought);
    EXPECT_TRUE(affordable->Data().IsCurrent);
    // Looked up again by name; its cell must have been updated although the click was on another
    // one.
    EXPECT_FALSE(shop->GetElement("back_01")->Data().IsCurrent) << "the one in use before is refreshed";

    dear->buyButton.Get()->OnClick.Emit();
    // The first purchase left 50, far below the 900 asked, so neither the coins nor the element
    // may change.
    EXPECT_EQ(Shelf::coins, 50) << "too few coins buy nothing";
    EXPECT_FALSE(dear->Data().IsBought);
    lobby.scene.WaitSeconds(1);
}

}
