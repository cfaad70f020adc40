#pragma once
#include "core/Config.h"
#include "core/IDependentComponent.h"
#include "core/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/Log.h"

#include <string>
#include <vector>

namespace MyGame::Core {

// The persistent core component: the game's one random source, the gate of its debug log,
// the way to open a web address, the application-wide events and the list of components a
// restart tears down. Reached through Instance(); the static services work without a core.
class GameCore : public MyBehaviour {
public:
    GameCore() = default;
    ~GameCore() override;

    // The live core, or nullptr before it is made and after it is destroyed.
    static GameCore* Instance();

    // Writes the object's text to the engine log when Config.logEnabled is set.
    template <class T>
    static void Log(const T& object)
    {
        if (Config::Instance().logEnabled)
            Engine::Log::Info(Engine::Str(object));
    }
    // Hands an http or https address to the platform's opener. Anything else is refused
    // with a warning (a custom scheme or a file path would run whatever the desktop binds
    // to it); false when refused or when the platform could not open it.
    static bool OpenURL(const std::string& url);

    // A uniform integer in [0, right); an empty range yields 0.
    static int GetRandomValue(int right);
    // A uniform integer in [left, right); an empty range yields left.
    static int GetRandomValue(int left, int right);
    // A uniform integer in [left, right], both ends included.
    static int GetRandomValueInRange(int left, int right);

    // Appends a component for a restart to tear down, in registration order (no duplicate
    // check). The component must stay alive until that restart has cleared it.
    void Register(IDependentComponent& component);
    const std::vector<IDependentComponent*>& GetDependentComponents() const { return _dependComponents; }

    // Once, when the core has finished its start.
    Engine::Event<> OnStart;
    // Every frame.
    Engine::Event<> OnUpdate;
    // On every tick of the quarter-second tick, with the nominal tick length 0.25.
    Engine::Event<float> OnUpdateEachTime;
    // Whenever the core saves.
    Engine::Event<> OnSave;
    // When the application loses focus, and when the game quits through the core.
    Engine::Event<> OnFocusLost;
    // When the application regains focus.
    Engine::Event<> OnFocusRecieve;

protected:
    void Created() override;
    void Destroyed() override;

private:
    std::vector<IDependentComponent*> _dependComponents;
};

}
