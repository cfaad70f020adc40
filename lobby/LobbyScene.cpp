/*
 * Builds the lobby in code: a canvas with a top bar, two pages side by side, a tab bar and the
 * behaviours that drive them. BuildLobbyScene creates the LobbyBehaviour before the parts, because
 * the builders store references to their widgets in it. Those references are set after
 * AddComponent, so they must be in place before a behaviour's Start reads them. Shop cells are
 * made later, through a factory given to the shop page. InstallLobby ties the builder to the
 * scene's name.
 */
#include "lobby/LobbyScene.h"

#include "core/markers/CanvasIdentifier.h"
#include "core/markers/Indicator.h"
#include "core/registry/Game.h"
#include "core/scenes/StaticVariables.h"
#include "economy/ICustomization.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/BankPanel.h"
#include "lobby/HomeBehaviour.h"
#include "lobby/LobbyBehaviour.h"
#include "lobby/NotEnoughCoinsWindow.h"
#include "lobby/PlayLevelButton.h"
#include "lobby/ShopBehaviour.h"
#include "lobby/ShopElement.h"
#include "lobby/TabsController.h"
#include "services/LocaleLoader.h"
#include "windows/ControlSwipe.h"
#include "windows/OverrideButtonAnimation.h"

#include <string>

namespace MyGame::Lobby {

namespace {

constexpr float ReferenceWidth = 1080;
// Both bar heights double as the insets of the page area in BuildLobbyScene, so a change here
// resizes the pages as well.
constexpr float TopBarHeight = 200;
constexpr float TabBarHeight = 230;
constexpr Engine::Color Cream = Engine::Color::FromRgba8(0xff, 0xf4, 0xd8);

// The fallback covers three cases: no customization service, no current element, and a current
// element with an empty Resource. Callers can therefore pass the result straight on as a sprite
// name.
std::string CurrentResource(Economy::CustomizationType type, const char* fallback)
{
    if (Economy::ICustomization* customization = Core::Game::Customization())
        if (auto current = customization->GetCurrentElement(type); current && !current->Resource.empty())
            return current->Resource;
    return fallback;
}

// The text is created empty and its LocaleLoader fills it from the key, so callers pass a key such
// as "str_lobby_tab_shop" and not the words to show. The returned text lets them position it
// afterwards.
Engine::Text& Localized(
    Engine::GameObject& parent, const std::string& name, const std::string& key, float size, Engine::Vector2 box)
{
    Engine::Text& text = Engine::Widgets::CreateText(parent, name, "", size, box);
    text.SetColor(Cream);
    text.GetGameObject().AddComponent<Services::LocaleLoader>().Fill(key);
    return text;
}

// One prefix yields the three state sprites: "ui/button_green" gives "ui/button_green_normal",
// "ui/button_green_pressed" and "ui/button_green_disabled". The caller creates the face with the
// "_normal" sprite of the same prefix, so the two must be changed together.
Engine::Button& MakeButton(Engine::Image& face, const std::string& art)
{
    auto& button = face.GetGameObject().AddComponent<Engine::Button>();
    button.SetTransition(Engine::Button::Transition::SpriteSwap);
    button.SetSprites(art + "_normal", art + "_pressed", art + "_disabled");
    button.SetPressedChildOffset(5);
    return button;
}

// Leaves the settings button without an action; LobbyBehaviour::Start attaches one through the
// reference stored at the end.
void BuildTopBar(Engine::GameObject& safe, LobbyBehaviour& lobby)
{
    Engine::GameObject& bar = Engine::Widgets::CreateElement(safe, "TopBar");
    bar.GetComponent<Engine::RectTransform>()->Place(
        { 0.5f, 1 }, { 0, -TopBarHeight / 2 }, { ReferenceWidth, TopBarHeight });

    Engine::Image& bank = Engine::Widgets::CreateImage(bar, "BankPanel", "ui/panel_dark", { 400, 120 });
    bank.GetRectTransform()->Place({ 0, 0.5f }, { 50, 0 }, { 400, 120 });
    Engine::Image& coin = Engine::Widgets::CreateImage(bank.GetGameObject(), "Coin", "ui/icon_coin", { 110, 110 });
    coin.GetRectTransform()->Place({ 0, 0.5f }, { 30, 0 }, { 110, 110 });
    coin.SetRaycastTarget(false);
    // The "0" stands until BankPanel::Start writes the player's coins, and it stays if there is no
    // player.
    Engine::Text& count = Engine::Widgets::CreateText(bank.GetGameObject(), "CountCoins", "0", 64, { 260, 100 });
    count.GetRectTransform()->SetAnchoredPosition({ 50, 0 });
    count.SetColor(Cream);
    auto& panel = bank.GetGameObject().AddComponent<BankPanel>();
    panel.textCountCoins = Engine::RefTo(count);
    lobby.bankPanel = Engine::RefTo(panel);

    Engine::Image& settings
        = Engine::Widgets::CreateImage(bar, "SettingsButton", "ui/button_round_blue_normal", { 150, 150 });
    settings.GetRectTransform()->Place({ 1, 0.5f }, { -40, 0 }, { 150, 150 });
    Engine::Button& settingsButton = MakeButton(settings, "ui/button_round_blue");
    Engine::Image& icon
        = Engine::Widgets::CreateImage(settings.GetGameObject(), "Icon", "ui/icon_settings", { 90, 90 });
    // The icon lies over the button's face, so it gives up raycasts to let a tap in the middle
    // reach the button.
    icon.SetRaycastTarget(false);
    lobby.settingsButton = Engine::RefTo(settingsButton);
}

// The player's table and card back are looked up once, while the page is built; nothing in this
// builder follows a later change of either.
void BuildHomePage(Engine::GameObject& page, LobbyBehaviour& lobby)
{
    // The decorated table: the player's table colour with a fan of the player's card back.
    Engine::Image& table = Engine::Widgets::CreateImage(page, "Table",
        CurrentResource(Economy::CustomizationType::ColorBackField, "tables/table_green_preview"), { 860, 860 });
    table.SetPreserveAspect(true);
    table.GetRectTransform()->SetAnchoredPosition({ 0, 180 });
    table.SetRaycastTarget(false);
    const std::string back = CurrentResource(Economy::CustomizationType::ColorShirtCard, "backs/back_01");
    // Spreads the cards around the middle one: i = 0 sits at x -130 turned by 12, i = 1 at 0
    // unturned, i = 2 at 130 turned by -12.
    for (int i = 0; i < 3; ++i) {
        Engine::Image& card
            = Engine::Widgets::CreateImage(table.GetGameObject(), "Card" + std::to_string(i), back, { 210, 300 });
        card.GetRectTransform()->SetAnchoredPosition({ (static_cast<float>(i) - 1) * 130, 20 });
        card.GetTransform().SetLocalRotation(static_cast<float>(1 - i) * 12);
        card.SetRaycastTarget(false);
    }
    Engine::Text& number = Engine::Widgets::CreateText(table.GetGameObject(), "LevelNumber", "", 120, { 400, 160 });
    number.GetRectTransform()->SetAnchoredPosition({ 0, -300 });
    number.SetColor(Cream);

    // Seasonal dressing: snowflakes and ornaments while the Christmas event is on.
    Engine::GameObject& christmas = Engine::Widgets::CreateElement(page, "ChristmasDecorations", { 1000, 1000 });
    // Bit 0 of i picks art and height, and the half picks the side: 0 and 1 are a snowflake at
    // (-420, 520) and an ornament at (-420, 380), while 2 and 3 repeat them at x 420.
    for (int i = 0; i < 4; ++i) {
        Engine::Image& flake = Engine::Widgets::CreateImage(christmas, "Decoration" + std::to_string(i),
            i % 2 ? "ui/deco_ornament" : "ui/deco_snowflake", { 120, 120 });
        flake.GetRectTransform()->SetAnchoredPosition(
            { (i < 2 ? -1.0f : 1.0f) * 420, 520 - static_cast<float>(i % 2) * 140 });
        flake.SetRaycastTarget(false);
    }
    // Hidden from the start, because LobbyBehaviour::ApplyDecorations switches Christmas objects
    // on but never off. It reaches this one through the list below.
    christmas.SetActive(false);
    lobby.eventChristmasObjects.push_back(Engine::RefTo(christmas));

    Engine::Image& play = Engine::Widgets::CreateImage(page, "PlayButton", "ui/button_green_normal", { 640, 190 });
    play.GetRectTransform()->SetAnchoredPosition({ 0, -480 });
    Engine::Button& playButton = MakeButton(play, "ui/button_green");
    Engine::Text& label = Engine::Widgets::CreateText(play.GetGameObject(), "Label", "", 64, { 560, 150 });
    label.SetColor(Cream);
    // The button's label and the large number on the table are both left empty here and handed to
    // PlayLevelButton, which is the link between the two.
    auto& playLevel = play.GetGameObject().AddComponent<PlayLevelButton>();
    playLevel.text = Engine::RefTo(label);
    playLevel.textDecorationIndexLevel = Engine::RefTo(number);
    playLevel.button = Engine::RefTo(playButton);

    auto& home = page.AddComponent<HomeBehaviour>();
    // HomeBehaviour::Start returns early without this reference, and the play button would then
    // get neither its level nor its action.
    home.playLevelButton = Engine::RefTo(playLevel);
}

// Makes a cell with the parts for every state at once and passes them to ShopElement by reference.
// No part is hidden here, and picture, price and lock text are left empty, so choosing and filling
// them falls to whoever uses the returned element.
ShopElement& MakeCell(Engine::GameObject& content, Economy::CustomizationType type)
{
    // Runs on for the life of the program and is not reset with the scene. A name such as "Cell7"
    // tells cells apart but gives no position in the shop.
    static int made = 0;
    const bool isTable = type == Economy::CustomizationType::ColorBackField;
    Engine::Image& cell
        = Engine::Widgets::CreateImage(content, "Cell" + std::to_string(++made), "ui/shop_cell", { 440, 400 });
    Engine::GameObject& object = cell.GetGameObject();
    // The whole cell is the button, which is why the images laid over it below give up raycasts.
    auto& button = object.AddComponent<Engine::Button>();
    button.SetTransition(Engine::Button::Transition::ColorTint);
    auto& element = object.AddComponent<ShopElement>();
    // The highlight of a newly received element: the light's clips drive its "Glow" child.
    Engine::GameObject& light = Engine::Widgets::CreateElement(object, "Light", { 480, 440 });
    Engine::Image& glow = Engine::Widgets::CreateImage(light, "Glow", "ui/shop_cell_glow", { 480, 440 });
    glow.SetRaycastTarget(false);
    element.lightGO = Engine::RefTo(light.AddComponent<Engine::Animator>("ShopLight"));
    // Tables get a wide box and card backs a tall one; with the aspect preserved, the art fits
    // inside its box without being stretched.
    Engine::Image& picture = Engine::Widgets::CreateImage(
        object, "Picture", "", isTable ? Engine::Vector2 { 360, 260 } : Engine::Vector2 { 190, 270 });
    picture.SetPreserveAspect(true);
    picture.GetRectTransform()->SetAnchoredPosition({ 0, 40 });
    picture.SetRaycastTarget(false);
    element.image = Engine::RefTo(picture);
    element.buyButton = Engine::RefTo(button);

    // Makes one state badge. All badges share the spot (0, -145), so two of them active at once
    // would cover each other.
    auto marker = [&object](const char* name, const char* art, float width) -> Engine::GameObject& {
        Engine::Image& badge = Engine::Widgets::CreateImage(object, name, art, { width, 90 });
        badge.GetRectTransform()->SetAnchoredPosition({ 0, -145 });
        badge.SetRaycastTarget(false);
        return badge.GetGameObject();
    };
    Engine::GameObject& buy = marker("Buy", "ui/panel_dark", 300);
    Engine::Image& coin = Engine::Widgets::CreateImage(buy, "Coin", "ui/icon_coin", { 64, 64 });
    coin.GetRectTransform()->SetAnchoredPosition({ -90, 0 });
    coin.SetRaycastTarget(false);
    Engine::Text& price = Engine::Widgets::CreateText(buy, "Price", "", 48, { 180, 80 });
    price.GetRectTransform()->SetAnchoredPosition({ 30, 0 });
    price.SetColor(Cream);
    element.buyGO = Engine::RefTo(buy);
    element.price = Engine::RefTo(price);

    Engine::GameObject& active = marker("Active", "ui/ribbon_gold", 300);
    Localized(active, "Label", "str_lobby_shop_in_use", 40, { 260, 70 });
    element.activeGO = Engine::RefTo(active);
    Engine::GameObject& use = marker("Use", "ui/button_teal_normal", 300);
    Localized(use, "Label", "str_lobby_shop_use", 40, { 260, 70 });
    element.useGO = Engine::RefTo(use);
    Engine::GameObject& advertise = marker("Advertise", "ui/button_purple_normal", 300);
    Engine::Image& ad = Engine::Widgets::CreateImage(advertise, "Icon", "ui/icon_ad", { 64, 64 });
    ad.GetRectTransform()->SetAnchoredPosition({ -90, 0 });
    ad.SetRaycastTarget(false);
    // Narrower than the other badge labels and moved right to clear the icon: the icon covers
    // about -122 to -58 across, the label -55 to 115.
    Localized(advertise, "Label", "str_lobby_shop_free", 40, { 170, 70 })
        .GetRectTransform()
        ->SetAnchoredPosition({ 30, 0 });
    element.advertiseGO = Engine::RefTo(advertise);
    Engine::GameObject& lock = marker("Lock", "ui/ribbon_grey", 380);
    Engine::Text& lockText = Engine::Widgets::CreateText(lock, "Label", "", 36, { 340, 70 });
    lockText.SetColor(Cream);
    element.lockGO = Engine::RefTo(lock);
    element.lockText = Engine::RefTo(lockText);
    return element;
}

void BuildShopPage(Engine::GameObject& page, LobbyBehaviour& lobby)
{
    Localized(page, "Title", "str_lobby_tab_shop", 72, { 800, 120 })
        .GetRectTransform()
        ->Place({ 0.5f, 1 }, { 0, -90 }, { 800, 120 });
    Engine::GameObject& viewport = Engine::Widgets::CreateElement(page, "Viewport");
    // Side insets of 40 leave 1000 of the 1080 reference width, which is the width of the content
    // below; the 180 at the top keeps the title's strip free.
    viewport.GetComponent<Engine::RectTransform>()->Stretch(40, 0, 40, 180);
    Engine::GameObject& content = Engine::Widgets::CreateElement(viewport, "Content", { 1000, 400 });
    content.GetComponent<Engine::RectTransform>()->Place({ 0.5f, 1 }, { 0, 0 }, { 1000, 400 });
    // Cells go in rows of two below the content's top edge, laid out as they are made.
    auto& shop = page.AddComponent<ShopBehaviour>();
    shop.content = Engine::RefTo(content);
    // Must match the row step of 430 in makeCell below: a cell's height of 400 plus a gap of 30.
    shop.cellHeight = 430;
    // Captures nothing, so it can be kept and called long after this builder has returned. The
    // index alone sets the place: index 3 is odd and in row 3 / 2 = 1, so it goes to x 235 and y
    // -215 - 430 = -645.
    shop.makeCell = [](Engine::GameObject& holder, Economy::CustomizationType type, std::size_t index) -> ShopElement& {
        ShopElement& cell = MakeCell(holder, type);
        float x = index % 2 == 0 ? -235.0f : 235.0f;
        // The division is done on whole numbers before the cast, so both cells of a row get the
        // same y; a float division would stagger them.
        float y = -215.0f - 430.0f * static_cast<float>(index / 2);
        cell.GetGameObject().GetComponent<Engine::RectTransform>()->Place({ 0.5f, 1 }, { x, y }, { 440, 400 });
        return cell;
    };
    lobby.shop = Engine::RefTo(shop);
}

// Builds one tab and gives back two things: the element with the parts TabsController works on,
// and, through the last parameter, the button itself, which the caller stores separately.
TabsController::TabElement MakeTab(
    Engine::GameObject& bar, const char* name, const char* icon, const char* key, float x, Engine::Button*& button)
{
    Engine::GameObject& slot = Engine::Widgets::CreateElement(bar, std::string(name) + "Tab", { 380, TabBarHeight });
    slot.GetComponent<Engine::RectTransform>()->Place({ 0.5f, 1 }, { x, 0 }, { 380, TabBarHeight });
    Engine::Image& face = Engine::Widgets::CreateImage(slot, "Button", "ui/tab_button", { 340, 150 });
    // The button starts in its lowered position, taken from TabsController so that the built
    // layout and the controller agree on it.
    face.GetRectTransform()->Place({ 0.5f, 1 }, { 0, TabsController::TAB_BUTTON_DOWN_POSITION }, { 340, 150 });
    auto& tabButton = face.GetGameObject().AddComponent<Engine::Button>();
    button = &tabButton;
    Engine::Image& active
        = Engine::Widgets::CreateImage(face.GetGameObject(), "Active", "ui/tab_button_active", { 340, 200 });
    active.SetRaycastTarget(false);
    Engine::Image& light = Engine::Widgets::CreateImage(face.GetGameObject(), "Light", "ui/tab_light", { 340, 120 });
    light.GetRectTransform()->SetAnchoredPosition({ 0, 60 });
    light.SetRaycastTarget(false);
    Engine::Image& iconImage = Engine::Widgets::CreateImage(face.GetGameObject(), "Icon", icon, { 100, 100 });
    iconImage.GetRectTransform()->SetAnchoredPosition({ 0, 18 });
    iconImage.SetRaycastTarget(false);
    Engine::Text& label = Localized(face.GetGameObject(), "Label", key, 40, { 300, 60 });
    label.GetRectTransform()->SetAnchoredPosition({ 0, -45 });
    // The idle look beneath the fading current-tab parts, so the other tab stays visible.
    Engine::Image& idle = Engine::Widgets::CreateImage(face.GetGameObject(), "IdleIcon", icon, { 90, 90 });
    idle.GetRectTransform()->SetAnchoredPosition({ 0, 10 });
    idle.SetRaycastTarget(false);
    idle.SetAlpha(0.55f);
    // Created last, this icon would be drawn over the parts of the current tab; index 0 moves it
    // behind them.
    idle.GetGameObject().SetSiblingIndex(0);

    TabsController::TabElement element;
    element.Name = name;
    element.TabButton = Engine::RefTo(face.GetGameObject());
    element.LightImage = Engine::RefTo(light);
    element.ButtonImage = Engine::RefTo(active);
    element.IconImage = Engine::RefTo(iconImage);
    element.Text = Engine::RefTo(label);
    // Wrapping the name in a string compares the text; comparing the two character pointers would
    // compare addresses.
    if (std::string(name) == TabsController::TAB_SHOP_NAME)
        face.GetGameObject().AddComponent<Core::Indicator>("ShopButton");
    return element;
}

}

// Creation order matters twice here. Siblings made later are drawn over earlier ones, so
// background, vignette and safe area come in that order and the tab bar follows the pages. The
// LobbyBehaviour must also exist before the builders that take it.
void BuildLobbyScene(Engine::World& world)
{
    Engine::EventSystem::Ensure(world);
    Engine::GameObject& canvas = Engine::Widgets::CreateCanvas(world, "LobbyCanvas");
    canvas.AddComponent<Core::CanvasIdentifier>();
    auto& swipe = canvas.AddComponent<Zembra::Main::Windows::ControlSwipe>();
    swipe.ratioLengthSwipe = 0.5f;
    swipe.ratioLengthSwipeRequired = 0.3f;
    swipe.speed = 45;
    // The group sits on the canvas itself, so what TabsController does through it reaches the
    // whole lobby, not just the pages.
    auto& inputGroup = canvas.AddComponent<Engine::CanvasGroup>();
    Engine::Image& felt = Engine::Widgets::CreateImage(canvas, "Background", "tables/table_green", { 100, 100 });
    felt.SetType(Engine::Image::Type::Tiled);
    felt.GetRectTransform()->Stretch();
    Engine::Image& vignette = Engine::Widgets::CreateImage(canvas, "Vignette", "tables/vignette", { 100, 100 });
    vignette.GetRectTransform()->Stretch();
    // The vignette covers the full screen and would otherwise catch taps meant for what lies
    // beneath it.
    vignette.SetRaycastTarget(false);

    Engine::GameObject& safe = Engine::Widgets::CreateElement(canvas, "SafeArea");
    safe.GetComponent<Engine::RectTransform>()->Stretch();
    safe.AddComponent<Engine::SafeArea>();

    Engine::GameObject& controller = world.CreateObject("Lobby");
    auto& lobby = controller.AddComponent<LobbyBehaviour>();
    BuildTopBar(safe, lobby);

    // The pages sit side by side: the shop at x 0, home one reference width to the right.
    Engine::GameObject& pages = Engine::Widgets::CreateElement(safe, "Pages");
    // The insets keep the pages clear of both bars: 230 at the bottom and 200 at the top.
    pages.GetComponent<Engine::RectTransform>()->Stretch(0, TabBarHeight, 0, TopBarHeight);
    Engine::GameObject& contents = Engine::Widgets::CreateElement(pages, "TabContents");
    contents.GetComponent<Engine::RectTransform>()->Stretch();
    Engine::GameObject& shopPage = Engine::Widgets::CreateElement(contents, "ShopPage");
    shopPage.GetComponent<Engine::RectTransform>()->Stretch();
    Engine::GameObject& homePage = Engine::Widgets::CreateElement(contents, "HomePage");
    // Opposite insets of 1080 and -1080 shift the page sideways without changing its width, so
    // moving the shared parent by one reference width swaps the pages.
    homePage.GetComponent<Engine::RectTransform>()->Stretch(ReferenceWidth, 0, -ReferenceWidth, 0);
    BuildShopPage(shopPage, lobby);
    BuildHomePage(homePage, lobby);

    Engine::Image& bar = Engine::Widgets::CreateImage(safe, "TabBar", "ui/tabbar_bg", { ReferenceWidth, TabBarHeight });
    // Replaces the size given at creation: 1120 wide instead of 1080, so the centred bar reaches
    // 20 past the reference width on each side.
    bar.GetRectTransform()->Place({ 0.5f, 0 }, { 0, 0 }, { ReferenceWidth + 40, TabBarHeight });
    auto& tabs = bar.GetGameObject().AddComponent<TabsController>();
    Engine::Button* shopButton = nullptr;
    Engine::Button* homeButton = nullptr;
    // The slots are 380 wide and centred at -200 and 200, which leaves a gap of 20 between them.
    // Shop comes first and home second, in the same left to right order as the pages.
    tabs.elements.push_back(MakeTab(
        bar.GetGameObject(), TabsController::TAB_SHOP_NAME, "ui/icon_shop", "str_lobby_tab_shop", -200, shopButton));
    tabs.elements.push_back(MakeTab(
        bar.GetGameObject(), TabsController::TAB_HOME_NAME, "ui/icon_home", "str_lobby_tab_home", 200, homeButton));
    // Both pointers are set by now, since MakeTab assigns its button on its single path; the
    // MakeTab calls must stay ahead of these lines.
    tabs.shopButton = Engine::RefTo(*shopButton);
    tabs.homeButton = Engine::RefTo(*homeButton);
    tabs.tabContents = Engine::RefTo(contents);
    tabs.inputGroup = Engine::RefTo(inputGroup);
    tabs.timeAnimation = 0.3f;
    lobby.tabsController = Engine::RefTo(tabs);
}

// Kept apart from InstallLobby so that the window template can be registered without registering
// the scene.
void RegisterLobbyTemplates(Engine::TemplateRegistry& templates)
{
    NotEnoughCoinsWindow::RegisterTemplate(templates);
}

// Builds nothing itself: it registers the templates and hands over BuildLobbyScene under the
// lobby's scene name, to be run when that scene is wanted.
void InstallLobby(Engine::World& world)
{
    RegisterLobbyTemplates(world.GetTemplates());
    world.GetScenes().Register(Core::StaticVariables::Lobby, BuildLobbyScene);
}

}
