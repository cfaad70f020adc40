#pragma once
#include "engine/Event.h"

#include <string>

namespace Engine {
class World;
}

namespace MyGame::Core {

// A scene-change event; its argument is the scene's name.
using OnLoadSceneDelegate = Engine::Event<const std::string&>;

// Every move between the game's scenes goes through here. A move covers the screen with
// the loading screen, saves the game with a flush, replaces the scene and uncovers it,
// raising its four events in this order:
//
//   OnSceneLoadStarted(new scene)       first thing in LoadScene (the back key blocks)
//   OnSceneLoaded(new scene)            when the new scene has been built
//   OnSceneBeforeAnimation(active)      half a second later, before the uncovering
//   OnSceneAnimationFinished(active)    once uncovered (the back key unblocks)
//
// One move runs at a time: a request while one is under way is refused with a warning.
class ISceneLoaderManager {
public:
    virtual ~ISceneLoaderManager() = default;

    // The current world's manager, or nullptr before the core made it and after it is gone.
    static ISceneLoaderManager* Instance();
    // Publishes (or, with nullptr, withdraws) the manager of that world.
    static void SetInstance(Engine::World& world, ISceneLoaderManager* manager);
    // The name of the current world's active scene; empty before the first scene.
    static std::string CurrentSceneName();

    // The scene that was active when the last move began; empty before the first move.
    virtual const std::string& PreviousSceneName() const = 0;
    // True from LoadScene until the new scene is uncovered.
    virtual bool IsLoading() const = 0;
    // Starts a move to the scene `name`. A name no scene is registered under, or a request
    // while a move is under way, is refused with a warning: nothing is raised and the
    // current scene stays. True when the move started.
    virtual bool LoadScene(const std::string& name) = 0;

    OnLoadSceneDelegate OnSceneLoadStarted;
    OnLoadSceneDelegate OnSceneLoaded;
    OnLoadSceneDelegate OnSceneBeforeAnimation;
    OnLoadSceneDelegate OnSceneAnimationFinished;
};

}
