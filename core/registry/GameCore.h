#pragma once
#include "core/registry/CoreHooks.h"
#include "core/registry/IDependentComponent.h"
#include "core/settings/Config.h"
#include "core/utilities/DebugLog.h"
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/WeakRef.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace MyGame::Core {

class Network;
class SaveArea;

// The persistent core component: the game's one random source, the gate of its debug log,
// the way to open a web address, the application-wide events and the list of components a
// restart tears down. The core is a service of its world: Instance() is the current world's
// core, and the static services work without one.
//
// Life cycle: Create() makes it on "[MainCore]", which survives scene loads. Its first frame
// runs the start (network, save area, the upper layers' pieces, strings and settings) and
// raises OnStart, once per process. The loader then calls LoadMainComponents and
// LoadComponents (tick, models). RestartGame tears the models down and loads "Loader" again;
// the core stays started, so that loader asks HasStarted() instead of waiting for OnStart.
class GameCore : public MyBehaviour {
public:
    GameCore();
    ~GameCore() override;

    // The current world's core, or nullptr before it is made and after it is destroyed.
    static GameCore* Instance();
    // Makes the "[MainCore]" object with the core in the current world, unless a core lives
    // there already; returns the world's core (nullptr without a world).
    static GameCore* Create();
    // The current world's upper-layer pieces (see CoreHooks); fill before the core starts.
    static CoreHooks& Hooks();
    // The hooks of that world, for installers handed their world.
    static CoreHooks& HooksOf(Engine::World& world);

    // Writes the object's text to the engine log when Config.logEnabled is set.
    template <class T> static void Log(const T& object)
    {
        IDebugLog& log = GameDebugLog();
        if (log.IsEnabled())
            log.Write(Engine::Str(object));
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
    // check). The core holds it by its life token: one destroyed before the restart is
    // skipped, and Unregister takes one off at once.
    void Register(IDependentComponent& component);
    void Unregister(IDependentComponent& component);
    // The registered components still alive, in registration order.
    std::vector<IDependentComponent*> GetDependentComponents() const;

    // --- Life cycle ---
    // True once the start has run and OnStart was raised; a restart leaves it true.
    bool HasStarted() const { return _hasStarted; }
    // The steps every start of the loader needs: choose the language and Game::TryColdStart.
    // The core's start runs them; a loader made after a restart runs them itself.
    void StartStringsAndSettings();
    // Once per process: the network's request, then the advertising piece.
    void LoadMainComponents();
    // Starts the tick (its first cycle at once), creates, initializes and starts the models,
    // then the local notifications (once per run) and the developer objects when enabled.
    void LoadComponents();
    // Raises OnSave; flushes the store when `writeToDB`.
    void Save(bool writeToDB);
    // Stops the tick, destroys the developer objects, clears the models, the back key's
    // escape actions and the registered components, wipes the store when `resetSave`, and
    // loads the scene "Loader".
    void RestartGame(bool resetSave);
    // The restart's teardown of the registered components: PrepareClear on each, then Clear
    // on each, in registration order; the list is empty afterwards.
    void ClearDependentComponents();
    // Raises OnFocusLost of the live core and saves with flush, then quits.
    static void ExitGame();

    // --- Services ---
    Core::Network* Network() const { return _network.get(); }
    Core::SaveArea* SaveArea() const { return _saveArea.get(); }
    // The upper layer's service of type T made at the core's start, or nullptr.
    template <class T> T* GetService() const
    {
        for (const auto& service : _services)
            if (T* found = dynamic_cast<T*>(service.get()))
                return found;
        return nullptr;
    }
    bool IsTickRunning() const { return _tick.IsRunning(); }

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

    // The nominal length of one tick, in seconds of game time.
    static constexpr float TickSeconds = 0.25f;

protected:
    void Created() override;
    void Start() override;
    void FocusLost() override;
    void FocusRegained() override;
    void Quitting() override;
    void Destroyed() override;

private:
    bool IsInstance() const;
    CoreHooks& OwnHooks();
    // Runs the piece's maker when installed, on the piece's own fresh object or on the
    // core's; returns that object, or nullptr when the piece is absent.
    Engine::GameObject* Make(CorePiece piece);
    // A fresh root object for a piece, kept across scene loads.
    Engine::GameObject& MakeRoot(const char* name);
    Engine::GameObject* InstantiateKept(const char* templateName);
    void DestroyDeveloperObjects();
    void LoadLoaderScene();
    void ReleaseServices();

    struct Dependent {
        IDependentComponent* component;
        Engine::LifetimeToken alive;
    };
    std::vector<Dependent> _dependComponents;
    std::unique_ptr<Core::Network> _network;
    std::unique_ptr<Core::SaveArea> _saveArea;
    std::array<std::unique_ptr<ICoreService>, CorePieceCount> _services;
    std::array<bool, CorePieceCount> _made {};
    Engine::RoutineHandle _tick;
    Engine::Subscription _frame;
    Engine::WeakRef<Engine::GameObject> _console;
    Engine::WeakRef<Engine::GameObject> _cheater;
    Engine::WeakRef<Engine::GameObject> _frameCounter;
    bool _isLoadMainComponents = false;
    bool _hasStarted = false;
    // Set once the game saved for its quit, so the world's quit notice does not save again.
    bool _exitSaved = false;
};

}
