/*
 * Keeps the coin text in step with the player's balance and passes taps to an optional action.
 */
#include "lobby/BankPanel.h"

#include "core/registry/Game.h"
#include "core/utilities/ZembraUtilities.h"
#include "economy/IPlayer.h"
#include "engine/ui/Text.h"

namespace MyGame::Lobby {

void BankPanel::Start()
{
    Economy::IPlayer* player = Core::Game::Player();
    if (!player)
        return;
    // The event reports changes, not the present balance, so the first value is shown separately
    // below.
    player->OnChangeCountCoins.Add(GetLifetime().Token(), [this](int coins, int) { Show(coins); });
    Show(player->Coins());
}

void BankPanel::Show(int coins)
{
    if (Engine::Text* text = textCountCoins.Get())
        text->SetText(Core::ZembraUtilities::GetGivenValue(coins, ""));
}

void BankPanel::Click()
{
    if (_onClick)
        _onClick();
}

}
