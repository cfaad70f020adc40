/*
 * Holds the table animation still until the scene transition ends and gives the play button its
 * level and action.
 */
#include "lobby/HomeBehaviour.h"

#include "core/registry/Game.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "economy/IPlayer.h"
#include "engine/anim/Animator.h"
#include "levels/ILevel.h"
#include "lobby/PlayLevelButton.h"

namespace MyGame::Lobby {

void HomeBehaviour::Start()
{
    if (Core::ISceneLoaderManager* scenes = Core::ISceneLoaderManager::Instance())
        scenes->OnSceneAnimationFinished.Add(GetLifetime().Token(), [this](const std::string&) {
            if (Engine::Animator* animator = animatorDecoration.Get()) {
                // Speed alone would resume the frozen state; Play is also called on that same
                // state's name.
                animator->SetSpeed(1);
                animator->Play(animator->GetCurrentStateName());
            }
        });
    if (Engine::Animator* animator = animatorDecoration.Get())
        animator->SetSpeed(0);
    PlayLevelButton* button = playLevelButton.Get();
    Economy::IPlayer* player = Core::Game::Player();
    if (!button || !player)
        return;
    Level::ILevel* level = Core::Game::Level();
    // Without a level model the button is set up as for a catalogue level. The tap looks the model
    // up again instead of keeping this pointer.
    button->SetData(player->Level(), level && level->IsGenerateLevel(), [] {
        if (Level::ILevel* current = Core::Game::Level())
            current->PlayLevel();
    });
}

}
