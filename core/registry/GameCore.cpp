/*
 * Runs the life of the game's core object, from its creation in a world through start, loading,
 * saving and restart to quitting. Created lends the core to its world's services, which is how
 * Instance finds it, and the life-cycle callbacks do nothing on a core that is not the lent one.
 * Start builds the network, the save area and the first pieces through the hooks;
 * LoadMainComponents and LoadComponents add the rest and bring up the models of Game. RestartGame
 * tears down models and dependents but keeps the core, its network and most services, then goes
 * back to the loader scene.
 */
#include "core/registry/GameCore.h"

#include "core/network/Network.h"
#include "core/random/GameRandom.h"
#include "core/registry/Game.h"
#include "core/saves/SaveDB.h"
#include "core/utilities/SaveArea.h"
#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"

namespace MyGame::Core {

namespace {
constexpr const char* CoreObjectName = "[MainCore]";
constexpr const char* LoaderScene = "Loader";

// Each piece's name in the log and, for those that live on an object of their own, the
// fresh object the core makes for it; in the order of CorePiece.
struct PieceNames {
    const char* log;
    const char* object;
};
constexpr PieceNames Pieces[CorePieceCount] = {
    { "vibration", nullptr },
    { "windows manager", "[WindowsManager]" },
    { "scene manager", "[SceneManager]" },
    { "audio manager", "[AudioManager]" },
    { "back key", nullptr },
    { "advertising", nullptr },
    { "local notifications", nullptr },
    { "frame counter", "[FPSCounter]" },
};

// A null name tells Make to give the maker the core's own object instead of a fresh root.
const char* ObjectNameOf(CorePiece piece)
{
    return Pieces[static_cast<int>(piece)].object;
}
}

const char* NameOf(CorePiece piece)
{
    return Pieces[static_cast<int>(piece)].log;
}

GameCore::GameCore() = default;

// Withdraws the core if it is still lent, since Instance() would otherwise go on handing out a
// destroyed object.
GameCore::~GameCore()
{
    if (IsInstance())
        GetWorld().GetServices().Lend<GameCore>(nullptr);
}

GameCore* GameCore::Instance()
{
    return Engine::World::FindCurrent<GameCore>();
}

bool GameCore::IsInstance() const
{
    return GetWorld().GetServices().Find<GameCore>() == this;
}

// Reads the hooks of the world this core lives in, whereas Hooks() reads those of the current
// world.
CoreHooks& GameCore::OwnHooks()
{
    return HooksOf(GetWorld());
}

// May be called again: a live core is returned as it is. The new one is fetched through
// Instance(), so the result depends on Created having lent it.
GameCore* GameCore::Create()
{
    if (GameCore* core = Instance())
        return core;
    Engine::World* world = Engine::World::Current();
    if (!world) {
        Engine::Log::Warning("GameCore::Create: there is no world to make the core in");
        return nullptr;
    }
    world->CreateObject(CoreObjectName).AddComponent<GameCore>();
    return Instance();
}

CoreHooks& GameCore::Hooks()
{
    return Engine::World::CurrentServices().Get<CoreHooks>();
}

CoreHooks& GameCore::HooksOf(Engine::World& world)
{
    return world.GetServices().Get<CoreHooks>();
}

void GameCore::Created()
{
    Engine::WorldServices& services = GetWorld().GetServices();
    if (GameCore* live = services.Find<GameCore>(); live && live != this) {
        TURNUP_MISUSE(Engine::Str("GameCore on ", GetGameObject().GetName(), ": a core already lives on ",
            live->GetGameObject().GetName(), "; this one is not the instance"));
        return;
    }
    // Lent before the console is instantiated, so code that runs with the console can already find
    // the core.
    services.Lend<GameCore>(this);
    GetGameObject().SetSurvivesSceneLoads();
    _console = {};
    if (Engine::GameObject* console = InstantiateKept("Console"))
        _console = Engine::RefTo(*console);
}

void GameCore::Start()
{
    if (!IsInstance())
        return;
    Engine::World& world = GetWorld();
    _frame = world.OnPhase(Engine::FramePhase::Tick).Add([this] { OnUpdate.Emit(); });

    std::string made = "network, save area";
    std::string absent;
    auto note = [&](CorePiece piece, bool wasMade) {
        std::string& list = wasMade ? made : absent;
        list += Engine::Str(list.empty() ? "" : ", ", NameOf(piece));
    };
    const Engine::Platform& platform = world.GetPlatform();
    // The network and the save area exist before the first maker runs, because makers receive this
    // core.
    _network = std::make_unique<Core::Network>(OnUpdateEachTime, platform.reachability, platform.appVersion);
    _saveArea = std::make_unique<Core::SaveArea>(world.GetScreen());
    // A piece counts as made when its hook was installed, even if the maker returned no service.
    for (CorePiece piece : { CorePiece::Vibration, CorePiece::WindowsManager, CorePiece::SceneManager,
             CorePiece::AudioManager, CorePiece::BackButton })
        note(piece, Make(piece) != nullptr);
    Log(Engine::Str("GameCore started with: ", made, absent.empty() ? "" : "; absent: ", absent));

    StartStringsAndSettings();
    // Set before the signal, so listeners of OnStart already see a started core.
    _hasStarted = true;
    OnStart.Emit();
}

void GameCore::StartStringsAndSettings()
{
    if (const auto& startStrings = OwnHooks().startStrings)
        startStrings();
    Game::TryColdStart();
}

// Returns the object given to the maker, or nullptr when no maker is installed. The null test
// comes before MakeRoot, so an absent piece leaves no empty object in the world.
Engine::GameObject* GameCore::Make(CorePiece piece)
{
    const CoreHooks::Maker& maker = OwnHooks().MakerOf(piece);
    if (!maker)
        return nullptr;
    const char* objectName = ObjectNameOf(piece);
    Engine::GameObject& object = objectName ? MakeRoot(objectName) : GetGameObject();
    int index = static_cast<int>(piece);
    // May store nullptr for a piece that lives on engine objects; `_made` therefore records
    // separately that the maker ran.
    _services[index] = maker(*this, object);
    _made[index] = true;
    return &object;
}

Engine::GameObject& GameCore::MakeRoot(const char* name)
{
    Engine::GameObject& object = GetWorld().CreateObject(name);
    object.SetSurvivesSceneLoads();
    return object;
}

// A template that is not registered is an ordinary case and gives nullptr without a warning.
Engine::GameObject* GameCore::InstantiateKept(const char* templateName)
{
    Engine::World& world = GetWorld();
    if (!world.GetTemplates().Has(templateName))
        return nullptr;
    Engine::GameObject* object = world.Instantiate(templateName);
    if (object)
        object->SetSurvivesSceneLoads();
    return object;
}

void GameCore::LoadMainComponents()
{
    if (_isLoadMainComponents)
        return;
    // RestartGame leaves this flag set, so a loader that comes again sends no second request and
    // makes no second advertising piece.
    _isLoadMainComponents = true;
    if (_network)
        _network->SendRequest();
    Make(CorePiece::Advertise);
}

void GameCore::LoadComponents()
{
    // Stops the routine of an earlier call; otherwise two would emit and listeners would hear each
    // interval twice.
    _tick.Stop();
    // The first cycle runs at once, before the models exist: only what subscribed earlier
    // (the network) hears it.
    _tick = StartRoutine(Engine::Routines::Every(TickSeconds, [this] { OnUpdateEachTime.Emit(TickSeconds); }));
    // Each step runs over all installed models before the next begins, so a model's Init can
    // already reach the others and its Start finds them initialized.
    Game::Create();
    Game::Init();
    Game::Start();
    if (!_made[static_cast<int>(CorePiece::LocalNotifications)])
        Make(CorePiece::LocalNotifications);
    // RestartGame empties both references, so the loading after it makes these objects anew.
    if (Config::Instance().debugComponentsEnabled) {
        if (!_frameCounter)
            if (Engine::GameObject* counter = Make(CorePiece::FrameCounter))
                _frameCounter = Engine::RefTo(*counter);
        if (!_cheater)
            if (Engine::GameObject* cheater = InstantiateKept("Cheater"))
                _cheater = Engine::RefTo(*cheater);
    }
}

void GameCore::Save(bool writeToDB)
{
    // Listeners go first, so what they store on this signal is included in the write. Save(false)
    // only signals.
    OnSave.Emit();
    if (writeToDB)
        SaveDB::WriteToDB();
}

// The order matters: the tick stops first so that no timed update reaches models being torn down,
// and the scene loads last, once the old state is gone.
void GameCore::RestartGame(bool resetSave)
{
    _tick.Stop();
    DestroyDeveloperObjects();
    Game::PrepareClear();
    Game::Clear();
    if (const auto& clearEscapeActions = OwnHooks().clearEscapeActions)
        clearEscapeActions();
    ClearDependentComponents();
    if (resetSave) {
        Engine::IKeyValueStore& store = SaveDB::GetStore();
        // Deleting after the models and dependents were cleared also removes whatever they stored
        // while clearing. The write then makes the empty store last.
        store.DeleteAll();
        SaveDB::WriteToDB();
    }
    LoadLoaderScene();
}

void GameCore::ClearDependentComponents()
{
    // A component's Clear may drop its own instance (and leave the list), so walk copies,
    // and ask each token again: a PrepareClear or Clear may end a later component.
    auto dependents = _dependComponents;
    // Two full passes: the live dependents are all prepared before the first one is cleared.
    for (const Dependent& dependent : dependents)
        if (dependent.alive.IsAlive())
            dependent.component->PrepareClear();
    for (const Dependent& dependent : dependents)
        if (dependent.alive.IsAlive())
            dependent.component->Clear();
    // A component that lives on must register again to take part in the next restart.
    _dependComponents.clear();
}

void GameCore::DestroyDeveloperObjects()
{
    for (Engine::WeakRef<Engine::GameObject>* object : { &_frameCounter, &_cheater, &_console }) {
        if (Engine::GameObject* live = object->Get())
            live->Destroy();
        object->Reset();
    }
    _services[static_cast<int>(CorePiece::FrameCounter)].reset();
}

void GameCore::LoadLoaderScene()
{
    if (const auto& loadScene = OwnHooks().loadScene) {
        loadScene(LoaderScene);
        return;
    }
    Engine::World& world = GetWorld();
    if (world.GetScenes().Has(LoaderScene))
        world.LoadScene(LoaderScene);
    else
        Engine::Log::Warning("GameCore::RestartGame: no scene \"Loader\" is registered; the game stays where it is");
}

void GameCore::ExitGame()
{
    if (GameCore* core = Instance()) {
        core->OnFocusLost.Emit();
        core->Save(true);
        // Tells Quitting, which may follow from the Quit below, that the save is done.
        core->_exitSaved = true;
    }
    if (Engine::World* world = Engine::World::Current())
        world->Quit();
}

void GameCore::FocusLost()
{
    if (!IsInstance())
        return;
    Log("OnFocusLost");
    OnFocusLost.Emit();
    // Leaves `_exitSaved` alone: the game may go on after losing focus, and quitting must then
    // save again.
    Save(true);
}

void GameCore::FocusRegained()
{
    if (!IsInstance())
        return;
    Log("OnFocusRecieve");
    OnFocusRecieve.Emit();
}

void GameCore::Quitting()
{
    // A window closed by the desktop quits without ExitGame; it must not lose what the
    // player did since the last flush.
    if (!IsInstance() || _exitSaved)
        return;
    _exitSaved = true;
    OnFocusLost.Emit();
    Save(true);
}

void GameCore::Destroyed()
{
    if (!IsInstance())
        return;
    // Released while the core is still lent, so a service can reach Instance() in its destructor.
    ReleaseServices();
    GetWorld().GetServices().Lend<GameCore>(nullptr);
}

void GameCore::ReleaseServices()
{
    // The tick handler captures `this`, so it is dropped first. Services then go in reverse
    // CorePiece order, with the network and save area after them because services may use both
    // until their end.
    _frame.Reset();
    for (auto it = _services.rbegin(); it != _services.rend(); ++it)
        it->reset();
    _network.reset();
    _saveArea.reset();
}

bool GameCore::OpenURL(const std::string& url)
{
    // Checked before a world is looked for, so other schemes, such as file, never reach the
    // platform's opener.
    if (!Engine::IsWebAddress(url)) {
        Engine::Log::Warning(Engine::Str("OpenURL: refused '", url, "': only http and https addresses are opened"));
        return false;
    }
    Engine::World* world = Instance() ? &Instance()->GetWorld() : Engine::World::Current();
    if (!world) {
        Engine::Log::Warning(Engine::Str("OpenURL: no running game to open '", url, "' with"));
        return false;
    }
    return world->GetPlatform().urlOpener.Open(url);
}

int GameCore::GetRandomValue(int right)
{
    return GameRandom().GetRandomValue(right);
}

int GameCore::GetRandomValue(int left, int right)
{
    return GameRandom().GetRandomValue(left, right);
}

int GameCore::GetRandomValueInRange(int left, int right)
{
    return GameRandom().GetRandomValueInRange(left, right);
}

void GameCore::Register(IDependentComponent& component)
{
    // The token is taken now, so later walks can tell that a component has ended without touching
    // its pointer.
    _dependComponents.push_back({ &component, component.GetDependentToken() });
}

void GameCore::Unregister(IDependentComponent& component)
{
    // Compares addresses only; a component that is not listed changes nothing.
    std::erase_if(_dependComponents, [&](const Dependent& dependent) { return dependent.component == &component; });
}

// Skips ended components but leaves their entries in the list. The pointers are not owned and hold
// only as long as their components live.
std::vector<IDependentComponent*> GameCore::GetDependentComponents() const
{
    std::vector<IDependentComponent*> live;
    for (const Dependent& dependent : _dependComponents)
        if (dependent.alive.IsAlive())
            live.push_back(dependent.component);
    return live;
}

}
