#pragma once
#include "core/scenes/ISceneLoaderManager.h"
#include "core/utilities/MyBehaviour.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace MyGame::Core {

class SceneLoaderObject;

// The persistent scene manager on "[SceneManager]" (see ISceneLoaderManager). A move:
// the loading screen "SceneLoaderPrefab" plays Show, and at the end of its first Static
// cycle the game is saved with a flush and the scene load is asked for; LOADING_DELAY
// after the new scene arrived the screen plays Hide, and at its end the move is over and
// the screen is destroyed.
//
// A scene that arrives by any other path (a developer scene loaded straight through the
// world) has no loading screen to uncover: the two uncovering events are raised at once
// after the delay, so whatever waits for them (the back key) does not stay blocked.
class SceneLoaderManager : public MyBehaviour, public ISceneLoaderManager {
public:
    static constexpr const char* PrefabName = "SceneLoaderPrefab";
    // Seconds of game time between the new scene's arrival and the start of the uncovering.
    static constexpr float LOADING_DELAY = 0.5f;

    const std::string& PreviousSceneName() const override { return _previousSceneName; }
    bool IsLoading() const override { return _isLoading; }
    bool LoadScene(const std::string& name) override;

protected:
    void Created() override;
    void Destroyed() override;

private:
    void AfterSceneLoaded(const std::string& scene);
    void EndLoading();
    // Saves with a flush and asks the world for the scene.
    void SaveAndLoad(const std::string& name);
    // The uncovering is over: raises the last event and destroys the screen.
    void FinishMove(const std::string& scene);
    SceneLoaderObject* Screen() const;

    std::string _previousSceneName;
    Engine::WeakRef<Engine::GameObject> _screen;
    Engine::RoutineHandle _endLoading;
    bool _isLoading = false;
};

}
