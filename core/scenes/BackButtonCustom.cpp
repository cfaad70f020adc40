/*
 * Keeps one flag from two scene-manager events: it drops when a move starts and rises when the
 * uncovering ends; without a manager it stays true.
 */
#include "core/scenes/BackButtonCustom.h"

#include "core/scenes/ISceneLoaderManager.h"

namespace MyGame::Core {

BackButtonCustom::BackButtonCustom()
    : BackButtonCustom(ISceneLoaderManager::Instance())
{
}

BackButtonCustom::BackButtonCustom(ISceneLoaderManager* scenes)
{
    if (!scenes)
        return;
    _subscriptions += scenes->OnSceneLoadStarted.Add([this](const std::string&) { _canProcess = false; });
    _subscriptions += scenes->OnSceneAnimationFinished.Add([this](const std::string&) { _canProcess = true; });
}

}
