/*
 * Drives the lobby through two scene loader events. Before the uncovering animation it may switch
 * to the shop; after it, an update notice is shown, or else gifts and the lobby lesson follow.
 * Gifts wait for the shop lesson, and pending gifts hold back the early switch because handing
 * them out ends in the shop anyway.
 */
#include "lobby/LobbyBehaviour.h"

#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "core/tutorial/ITutorialController.h"
#include "core/update/IUpdateGame.h"
#include "economy/ICustomization.h"
#include "economy/IEvent.h"
#include "economy/IItems.h"
#include "economy/IPlayer.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/ShopBehaviour.h"
#include "lobby/TabsController.h"
#include "services/AudioManager.h"
#include "services/MSettings.h"

#include <algorithm>

namespace MyGame::Lobby {

void LobbyBehaviour::Start()
{
    if (Engine::Button* button = settingsButton.Get()) {
        // Earlier handlers are dropped first, so one click opens the settings once.
        button->OnClick.Clear();
        button->OnClick.Add(GetLifetime().Token(), [this] { SettingsClick(); });
    }
    ApplyDecorations();
    if (Core::ISceneLoaderManager* scenes = Core::ISceneLoaderManager::Instance()) {
        scenes->OnSceneAnimationFinished.Add(GetLifetime().Token(), [this](const std::string&) { Uncovered(); });
        scenes->OnSceneBeforeAnimation.Add(GetLifetime().Token(), [this](const std::string&) { BeforeUncovering(); });
    }
}

// An active event of another type hides the ordinary objects but shows no Christmas ones. Without
// an event both lists stay as the scene built them.
void LobbyBehaviour::ApplyDecorations()
{
    Economy::IEvent* event = Core::Game::Event();
    if (!event || !event->IsEvent())
        return;
    for (const auto& object : eventNoneObjects)
        if (Engine::GameObject* none = object.Get())
            none->SetActive(false);
    if (event->EventType() != Economy::EventType::Christmas)
        return;
    for (const auto& object : eventChristmasObjects)
        if (Engine::GameObject* christmas = object.Get())
            christmas->SetActive(true);
}

// A missing tutorial controller counts as not done, which keeps gifts and the early switch to the
// shop on hold.
bool LobbyBehaviour::ShopLessonDone()
{
    Tutorial::ITutorialController* tutorial = Core::Game::Tutorial();
    if (!tutorial)
        return false;
    const auto& done = tutorial->CompletedTutorials();
    return std::find(done.begin(), done.end(), ShopLessonId) != done.end();
}

void LobbyBehaviour::BeforeUncovering()
{
    Economy::IItems* items = Core::Game::Items();
    if (!ShopLessonDone() || !items || !items->GetAvailableRewardItems().empty())
        return;
    Economy::ICustomization* customization = Core::Game::Customization();
    bool somethingNew = !items->GetUnlockRewardItems(Economy::UnlockedNames::Keep).empty()
        || (customization && !customization->GetElementForBuy().empty());
    if (somethingNew)
        if (TabsController* tabs = tabsController.Get())
            tabs->ShowShop(true);
}

void LobbyBehaviour::Uncovered()
{
    Economy::IPlayer* player = Core::Game::Player();
    Core::IUpdateGame* update = Core::Game::UpdateGame();
    // At player level 3 the notice is passed over and arrival goes on with gifts and lesson. When
    // the notice is shown, the return leaves both out for this arrival.
    if (player && player->Level() != 3 && update && update->IsRaiseVersion()) {
        update->ShowDialog();
        return;
    }
    if (ShopLessonDone()) {
        ShowPresent(false);
    } else if (Core::GameCore* core = Core::GameCore::Instance()) {
        // The lesson may be completed while the lobby is open, so its state is checked on each
        // update. Resetting the subscription makes the wait end once; otherwise ShowPresent would
        // be called again on every later update.
        _tick = core->OnUpdateEachTime.Add([this](float) {
            if (!ShopLessonDone())
                return;
            _tick.Reset();
            ShowPresent(false);
        });
    }
    if (Tutorial::ITutorialController* tutorial = Core::Game::Tutorial())
        tutorial->Show("OpenLobby");
}

// The flag tells whether a gift was granted earlier in this chain. With two gifts the calls run
// false, true, true: the first two each show a gift, and the third finds none left, rebuilds the
// shop list and opens the shop. With no gifts the single call with false leaves the player where
// they are.
void LobbyBehaviour::ShowPresent(bool handedOut)
{
    Economy::IItems* items = Core::Game::Items();
    if (!items)
        return;
    std::vector<Economy::CustomizationElement> gifts = items->GetAvailableRewardItems();
    if (!gifts.empty()) {
        const Engine::LifetimeToken alive = GetLifetime().Token();
        // The next call reads the list afresh and takes its front again, so the chain moves on
        // only if a granted gift has left that list.
        items->ShowReward(gifts.front(), [this, alive](Economy::RewardOutcome outcome) {
            // The lobby may be gone by the time the window closes; a gift that could not be
            // shown ends the chain rather than asking for the same gift again and again.
            if (!alive.IsAlive() || outcome != Economy::RewardOutcome::Granted)
                return;
            ShowPresent(true);
        });
        return;
    }
    if (!handedOut)
        return;
    if (ShopBehaviour* list = shop.Get())
        list->ReCreateList();
    if (TabsController* tabs = tabsController.Get())
        tabs->ShowShop(true);
}

void LobbyBehaviour::SettingsClick()
{
    if (Services::AudioManager* audio = Services::AudioManager::Instance())
        audio->PlaySound("audio_main_click");
    Services::MSettings::Instance().ShowWindow();
}

}
