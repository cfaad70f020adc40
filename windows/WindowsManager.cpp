/*
 * Runs the current scene's windows as entries in `_entries`, moved on by a table of states and
 * triggers. Requests, window events and the frame step all call Fire, which changes the state and
 * runs the row's action. The vector's order is the stack's order, with the top window last.
 * Callbacks can change the vector in the middle of an action, so the code passes ids around and
 * looks entries up again. After a window closes, Restore decides what comes back; a scene change
 * drops all entries.
 */
#include "windows/WindowsManager.h"

#include "core/scenes/ISceneLoaderManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "windows/BaseWindow.h"
#include "windows/CommonInterfaceSettings.h"
#include "windows/IBlackoutOverlap.h"
#include "windows/ObjectsManager.h"

#include <algorithm>
#include <iterator>

namespace Zembra::Main::Windows {

using MyGame::Core::ISceneLoaderManager;

void WindowsManager::Created()
{
    // The manager has to outlive the scene, since it listens for the next one's arrival and loads
    // its catalogue. It is published here, before Start, so a request can reach it early;
    // ShowWindow prepares it then.
    GetGameObject().SetSurvivesSceneLoads(true);
    SetInstance(GetWorld(), this);
}

void WindowsManager::Start()
{
    Prepare();
}

void WindowsManager::Destroyed()
{
    // A newer manager may have taken the place meanwhile; clearing it without this test would
    // unpublish that one.
    if (GetWorld().GetServices().Find<IWindowsManager>() == this)
        SetInstance(GetWorld(), nullptr);
}

void WindowsManager::Prepare()
{
    // Start and ShowWindow both come here, and only the first call does the work. The state
    // changes before the work begins, so a call made from inside it returns at once.
    if (_state != ManagerState::Unprepared)
        return;
    _state = ManagerState::Ready;
    if (!GetWorld().GetTemplates().Has(ObjectsManager::TemplateName))
        Engine::Log::Warning(Engine::Str("WindowsManager: no template '", ObjectsManager::TemplateName,
            "' is registered, so windows have no overlay or hubs to live in"));
    // The present scene is loaded by hand because its arrival may lie before the subscription
    // below.
    LoadScene(ISceneLoaderManager::CurrentSceneName());
    SubscribeSceneEvents();
    GetWorld().OnPhase(Engine::FramePhase::Windows).Add(GetLifetime().Token(), [this] { StepFrame(); });
}

void WindowsManager::SubscribeSceneEvents()
{
    if (ISceneLoaderManager* scenes = ISceneLoaderManager::Instance()) {
        // The load's start is heard as well as its end, so windows go and requests are refused
        // while the scene is being replaced.
        _sceneEvents += scenes->OnSceneLoadStarted.Add([this](const std::string& scene) { OnSceneLoadStarted(scene); });
        _sceneEvents += scenes->OnSceneLoaded.Add([this](const std::string& scene) { OnSceneLoaded(scene); });
        return;
    }
    // Without a scene manager scenes change only through the world, which reports the
    // arrival alone.
    _sceneEvents += GetWorld().OnSceneLoaded.Add([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void WindowsManager::LoadScene(const std::string& sceneName)
{
    Engine::ContentProblems logged(Engine::ContentProblems::Report::ToWarningLog);
    _containerWindows = ContainerWindows::Load(sceneName, logged);
    MakeObjectsManager();
}

void WindowsManager::MakeObjectsManager()
{
    Engine::World& world = GetWorld();
    // Looks for what exists before making it, so repeated calls in one scene leave one container
    // and one objects manager. A switched-off objects manager counts too; otherwise a second set
    // of hubs would appear.
    Engine::GameObject* container = world.FindObject(ContainerWindowsManager);
    if (!container)
        container = &world.CreateObject(ContainerWindowsManager);
    if (!container->GetComponentInChildren<ObjectsManager>(Engine::Search::IncludeInactive))
        world.Instantiate(ObjectsManager::TemplateName, container);
}

// --- The transition table ---

const std::vector<WindowsManager::Transition>& WindowsManager::Transitions()
{
    using M = WindowsManager;
    using T = Trigger;
    // A pair of state and trigger without a row is ignored, which is how repeated or untimely
    // events are dropped: Cancelled during Showing does nothing, and neither does a second Closed.
    // A window's plain way through is Requested, Made, Started, Initialized, Showing, Open,
    // Closing, Closed, Destroyed. A new state also has to be weighed in IsOnStack, HoldsGate and
    // WaitsForNextFrame, and needs a Lost row if it has a window.
    static const std::vector<Transition> table = {
        // A request.
        { State::Requested, T::Now, State::Made, &M::MakeWindow },
        { State::Requested, T::Later, State::Delayed, &M::StartDelay },
        { State::Requested, T::Wait, State::Queued, nullptr },
        { State::Delayed, T::DelayEnded, State::Made, &M::MakeWindow },
        { State::Queued, T::TakenUp, State::Made, &M::MakeWindow },
        // On its way in, one step per frame.
        { State::Made, T::Started, State::Started, &M::ApplyStart },
        { State::Started, T::NextFrame, State::Initialized, &M::InitializeWindow },
        { State::Initialized, T::NextFrame, State::Showing, &M::ShowOnTop },
        { State::Showing, T::Shown, State::Open, &M::ReportShown },
        // Covered by a newer window, and back when it closed.
        { State::Open, T::Covered, State::Covered, &M::CoverWindow },
        { State::Showing, T::Covered, State::Covered, &M::CoverWindow },
        { State::Covered, T::UncoveredBehind, State::Open, &M::BringBackFromBehind },
        { State::Covered, T::UncoveredHidden, State::Showing, &M::ShowAgain },
        // Closed through the caller's callbacks.
        { State::Initialized, T::Submitted, State::Dismissed, &M::CloseWithSubmit },
        { State::Open, T::Submitted, State::Dismissed, &M::CloseWithSubmit },
        { State::Covered, T::Submitted, State::Dismissed, &M::CloseWithSubmit },
        { State::Initialized, T::Cancelled, State::Dismissed, &M::CloseWithCancel },
        { State::Open, T::Cancelled, State::Dismissed, &M::CloseWithCancel },
        { State::Covered, T::Cancelled, State::Dismissed, &M::CloseWithCancel },
        { State::Dismissed, T::CloseBegan, State::Leaving, nullptr },
        // Closing by itself (a window without its data closes from Initialize).
        { State::Initialized, T::CloseBegan, State::Closing, nullptr },
        { State::Open, T::CloseBegan, State::Closing, nullptr },
        { State::Covered, T::CloseBegan, State::Closing, nullptr },
        // Closed, whichever way it went (a window may also call Closed itself).
        { State::Leaving, T::Closed, State::Closed, &M::ReportClosed },
        { State::Closing, T::Closed, State::Closed, &M::ReportClosed },
        { State::Dismissed, T::Closed, State::Closed, &M::ReportClosed },
        { State::Initialized, T::Closed, State::Closed, &M::ReportClosed },
        { State::Showing, T::Closed, State::Closed, &M::ReportClosed },
        { State::Open, T::Closed, State::Closed, &M::ReportClosed },
        { State::Covered, T::Closed, State::Closed, &M::ReportClosed },
        { State::Closed, T::NextFrame, State::Destroyed, &M::DestroyAndRestore },
        // Destroyed from outside: nothing would ever move it on, so it leaves.
        { State::Made, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Started, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Initialized, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Showing, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Open, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Covered, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Dismissed, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Leaving, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Closing, T::Lost, State::Destroyed, &M::ForgetLost },
        { State::Closed, T::Lost, State::Destroyed, &M::ForgetLost },
    };
    return table;
}

void WindowsManager::Fire(int id, Trigger trigger)
{
    // Handlers and timers hold ids, so one that fires after its entry has gone ends here.
    DataWindow* entry = Find(id);
    if (!entry)
        return;
    const std::vector<Transition>& table = Transitions();
    auto row = std::find_if(table.begin(), table.end(),
        [&](const Transition& t) { return t.from == entry->state && t.trigger == trigger; });
    if (row == table.end())
        return;
    // Set before the action runs, so events raised inside the action are matched against the new
    // state.
    entry->state = row->to;
    entry->since = GetWorld().GetTime().GetFrameCount();
    // `entry` must not be used after this call: the action may add, reorder or drop entries. A
    // nested Fire may even have erased this one.
    if (row->action)
        (this->*(row->action))(id);
    // Entries are erased after the action, not inside it, so Discard and the closing actions
    // merely leave them marked Destroyed.
    std::erase_if(_entries, [](const DataWindow& gone) { return gone.state == State::Destroyed; });
}

DataWindow* WindowsManager::Find(int id)
{
    // The pointer holds until `_entries` next changes, so callers ask again after anything that
    // may run outside code.
    for (DataWindow& entry : _entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

bool WindowsManager::IsOnStack(State state)
{
    // Dismissed and Leaving are off the stack although the window is still visible: a window
    // opened from its submit or cancel callback then counts as the first. A window that closes by
    // itself stays on the stack until Closed.
    switch (state) {
    case State::Made:
    case State::Started:
    case State::Initialized:
    case State::Showing:
    case State::Open:
    case State::Covered:
    case State::Closing:
        return true;
    default:
        return false;
    }
}

bool WindowsManager::HoldsGate(State state)
{
    // The gate lets one window change at a time. Open and covered windows are at rest and queued
    // ones have not begun, so they leave it free; a delayed request holds it, and requests made
    // during the delay are queued.
    switch (state) {
    case State::Queued:
    case State::Open:
    case State::Covered:
    // Its callback may open the next window at once; the gate closes when its animation starts.
    case State::Dismissed:
    case State::Destroyed:
        return false;
    default:
        return true;
    }
}

bool WindowsManager::WaitsForNextFrame(State state)
{
    // Made waits for the window's own start and Showing for its Shown event, so the frame step
    // leaves those two alone.
    return state == State::Started || state == State::Initialized || state == State::Closed;
}

std::vector<int> WindowsManager::StackIds() const
{
    std::vector<int> ids;
    for (const DataWindow& entry : _entries)
        if (IsOnStack(entry.state))
            ids.push_back(entry.id);
    return ids;
}

// --- Queries ---

bool WindowsManager::HasActiveWindows() const
{
    // A queued request counts as active although nothing of it is visible yet.
    return std::any_of(_entries.begin(), _entries.end(),
        [](const DataWindow& entry) { return IsOnStack(entry.state) || entry.state == State::Queued; });
}

std::string WindowsManager::NameShowedWindow() const
{
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (IsOnStack(it->state))
            return it->WindowName;
    return std::string();
}

std::vector<DataWindow> WindowsManager::GetWindows() const
{
    std::vector<DataWindow> stack;
    std::copy_if(_entries.begin(), _entries.end(), std::back_inserter(stack),
        [](const DataWindow& entry) { return IsOnStack(entry.state); });
    return stack;
}

std::vector<DataWindow> WindowsManager::GetDeferredWindows() const
{
    std::vector<DataWindow> queue;
    std::copy_if(_entries.begin(), _entries.end(), std::back_inserter(queue),
        [](const DataWindow& entry) { return entry.state == State::Queued; });
    return queue;
}

bool WindowsManager::CanShowAnotherWindow() const
{
    return std::none_of(
        _entries.begin(), _entries.end(), [](const DataWindow& entry) { return HoldsGate(entry.state); });
}

// --- Requests ---

bool WindowsManager::ShowWindow(const std::string& windowName, Options windowOptions, float delay, bool isDeferred)
{
    // A request may come before Start has run, when no catalogue is loaded yet.
    Prepare();
    if (_state == ManagerState::ChangingScene) {
        Engine::Log::Warning(Engine::Str("WindowsManager: '", windowName,
            "' was asked for while the scene is being replaced by '", _changingTo, "'; it is not shown"));
        return false;
    }
    if (!CanOpen(windowName))
        return false;
    // A deferred request needs an empty stack as well as a free gate; an ordinary one needs the
    // gate alone and may open over another window.
    bool now = (!isDeferred || StackIds().empty()) && CanShowAnotherWindow();
    DataWindow entry;
    entry.WindowName = windowName;
    entry.WindowOptions = std::make_shared<Options>(std::move(windowOptions));
    entry.id = ++_lastId;
    entry.delay = delay;
    _entries.push_back(std::move(entry));
    // A request that has to wait loses its delay: when it is taken up it goes from Queued straight
    // to Made.
    Fire(_lastId, !now ? Trigger::Wait : delay > 0 ? Trigger::Later : Trigger::Now);
    // True means the request was accepted. Making the window can still fail later, which is logged
    // and drops the entry.
    return true;
}

bool WindowsManager::CanOpen(const std::string& windowName) const
{
    const std::string* templateName = _containerWindows.GetWindow(windowName);
    const std::string& scene = _containerWindows.SceneName();
    if (!templateName) {
        Engine::Log::Warning(Engine::Str("WindowsManager: the scene '", scene, "' has no window '", windowName,
            "' in its catalogue (", ContainerWindows::FileOf(scene), "); nothing is shown"));
        return false;
    }
    if (!GetWorld().GetTemplates().Has(*templateName)) {
        Engine::Log::Warning(Engine::Str("WindowsManager: the catalogue of scene '", scene, "' names the template '",
            *templateName, "' for window '", windowName, "', but no such template is registered; nothing is shown"));
        return false;
    }
    return true;
}

void WindowsManager::StartDelay(int id)
{
    Engine::RoutineHandle timer = DoActionAfterDelay(Find(id)->delay, [this, id] { Fire(id, Trigger::DelayEnded); });
    // The handle is stored only while the entry still waits; looking it up again covers a timer
    // that has already moved it on or seen it dropped.
    if (DataWindow* entry = Find(id); entry && entry->state == State::Delayed)
        entry->timer = std::move(timer);
}

void WindowsManager::MakeWindow(int id)
{
    // The window joins the stack on top.
    auto at = std::find_if(_entries.begin(), _entries.end(), [id](const DataWindow& e) { return e.id == id; });
    // Moves the entry to the end and keeps the others in order: taking up A in A, B, C gives B, C,
    // A. Without this a window that had waited could end up below one requested later.
    std::rotate(at, at + 1, _entries.end());
    DataWindow* entry = &_entries.back();
    entry->timer = {};
    // A copy, because the entry may move or vanish while the listeners below run.
    std::string windowName = entry->WindowName;
    const std::string* templateName = _containerWindows.GetWindow(windowName);
    ObjectsManager* objects = ObjectsManager::Current();
    Engine::GameObject* hub = objects ? objects->InitializeWindowHub() : nullptr;
    if (!templateName || !hub) {
        Engine::Log::Warning(
            Engine::Str("WindowsManager: '", windowName, "' cannot be made in scene '", _containerWindows.SceneName(),
                "': ", hub ? "it is not in the scene's catalogue" : "the scene has no objects manager"));
        // The entry is marked and the next queued request gets its chance; if that fails too, it
        // passes the turn on in the same way until the queue is empty.
        Discard(id);
        TakeUpQueue();
        return;
    }
    // This entry is already in state Made and counts itself, so a size of 1 means no other window
    // is up and the overlay has to appear.
    if (StackIds().size() == 1) {
        ConnectOverlay();
        if (IBlackoutOverlap* overlay = Overlay())
            overlay->Show(OverlayFadeIn);
        OnWindowShowingStarted.Emit();
        // A listener may have begun a scene change, which drops this entry.
        if (!Find(id))
            return;
    }
    Engine::GameObject* object = GetWorld().Instantiate(*templateName, hub);
    BaseWindow* window = object ? object->GetComponent<BaseWindow>() : nullptr;
    if (!window) {
        Engine::Log::Warning(Engine::Str("WindowsManager: the template '", *templateName, "' of window '", windowName,
            "' made no window component; nothing is shown"));
        if (object)
            object->Destroy();
        Discard(id);
        // Restore rather than TakeUpQueue, since the overlay may already be up and has to go if no
        // window follows, and a window below may be waiting to return.
        Restore();
        return;
    }
    entry = Find(id);
    object->SetName(windowName);
    window->SetWindowOptions(entry->WindowOptions);
    // The next step hangs on this event: an entry whose window does not report its start stays in
    // Made and holds the gate.
    window->OnStart.Add(GetLifetime().Token(), [this, id](BaseWindow&) { Fire(id, Trigger::Started); });
    entry->Behaviour = Engine::RefTo(*window);
}

void WindowsManager::TakeUpQueue()
{
    // Queued requests wait for an empty stack and come one at a time, the oldest first.
    if (!StackIds().empty())
        return;
    auto next = std::find_if(
        _entries.begin(), _entries.end(), [](const DataWindow& entry) { return entry.state == State::Queued; });
    if (next != _entries.end())
        Fire(next->id, Trigger::TakenUp);
}

// --- On its way in ---

void WindowsManager::ApplyStart(int id)
{
    // Called from the window's own start event, so the reference is alive and needs no test.
    BaseWindow* window = Find(id)->Behaviour.Get();
    window->OnStart.Clear();
    SetBlur(*window);
}

void WindowsManager::InitializeWindow(int id)
{
    DataWindow* entry = Find(id);
    BaseWindow* window = entry->Behaviour.Get();
    // Holds the options through Initialize, even if the window closes itself there and its entry
    // is dropped.
    std::shared_ptr<Options> options = entry->WindowOptions;
    // Before Initialize: a window whose data does not suit it closes itself at once.
    Connect(*window, id);
    window->Initialize(options->Data());
}

void WindowsManager::ShowOnTop(int id)
{
    std::vector<int> stack = StackIds();
    auto at = std::find(stack.begin(), stack.end(), id);
    // Only the window directly below is covered; those further down were covered earlier. In the
    // stack 1, 2, 3 the arrival of 3 covers 2.
    if (at != stack.begin() && at != stack.end())
        Fire(*(at - 1), Trigger::Covered);
    DataWindow* entry = Find(id);
    // Covering runs the other window's code, and the event below runs listeners, so after both the
    // entry is looked up again and must still be in Showing.
    if (!entry || entry->state != State::Showing)
        return;
    std::string name = entry->WindowName;
    OnChangeStateWindow.Emit(name, WindowState::SHOW);
    entry = Find(id);
    BaseWindow* window = entry && entry->state == State::Showing ? entry->Behaviour.Get() : nullptr;
    if (!window)
        return;
    // The window was made in the hub from InitializeWindowHub and moves to the visible windows'
    // hub just before it shows.
    if (IObjectsManager* objects = ObjectsManager::Objects(); objects && objects->WindowsHub())
        window->GetGameObject().SetParent(objects->WindowsHub());
    window->Show();
}

void WindowsManager::Connect(BaseWindow& window, int id)
{
    // Escape counts as a cancel. The three ways a user dismisses a window pass through Dismiss,
    // which refuses while it animates; the window's own reports go straight to Fire.
    Engine::LifetimeToken token = GetLifetime().Token();
    window.OnShown.Add(token, [this, id](BaseWindow&) { Fire(id, Trigger::Shown); });
    window.OnClose.Add(token, [this, id](BaseWindow&) { Fire(id, Trigger::CloseBegan); });
    window.OnClosed.Add(token, [this, id](BaseWindow&) { Fire(id, Trigger::Closed); });
    window.OnEscape.Add(token, [this, id](BaseWindow& escaped) { Dismiss(escaped, id, Trigger::Cancelled); });
    window.OnSubmit.Add(token, [this, id](BaseWindow& submitted) { Dismiss(submitted, id, Trigger::Submitted); });
    window.OnCancel.Add(token, [this, id](BaseWindow& cancelled) { Dismiss(cancelled, id, Trigger::Cancelled); });
}

void WindowsManager::ReportShown(int id)
{
    DataWindow* entry = Find(id);
    OnChangeStateWindow.Emit(entry->Behaviour.Get()->GetGameObject().GetName(), WindowState::SHOWN);
}

// --- Covered and uncovered ---

void WindowsManager::CoverWindow(int id)
{
    BaseWindow* covered = Find(id)->Behaviour.Get();
    if (!covered)
        return; // Destroyed from outside; the next frame lets it go.
    IObjectsManager* objects = ObjectsManager::Objects();
    // A window of type Blackout stays visible only if there is a hub behind the overlay to hold
    // it; without one it is hidden like the others.
    if (covered->GetOverlapWindowType() == OverlapWindowType::Blackout && objects && objects->BlackoutWindowsHub())
        covered->GetGameObject().SetParent(objects->BlackoutWindowsHub());
    else
        covered->Hide(nullptr);
}

void WindowsManager::BringBackFromBehind(int id)
{
    BaseWindow* window = Find(id)->Behaviour.Get();
    IObjectsManager* objects = ObjectsManager::Objects();
    if (Engine::GameObject* hub = objects ? objects->WindowsHub() : nullptr) {
        // Counted before the window joins the hub, so it lands just beneath the last child. With
        // two children there already, it takes index 1 and the former last one stays in front.
        int n = static_cast<int>(hub->GetChildren().size());
        window->GetGameObject().SetParent(hub);
        window->GetGameObject().SetSiblingIndex(n > 0 ? n - 1 : 0);
    }
    window->ShowFromBlackout();
    SetBlur(*window);
}

void WindowsManager::ShowAgain(int id)
{
    // A copy of the reference, because Show may run code that changes `_entries` and would leave a
    // pointer to the entry dangling.
    Engine::WeakRef<BaseWindow> ref = Find(id)->Behaviour;
    ref.Get()->Show();
    if (BaseWindow* window = ref.Get())
        SetBlur(*window);
}

// --- On its way out ---

void WindowsManager::Dismiss(BaseWindow& window, int id, Trigger trigger)
{
    // A window cannot close while it animates; dismissing it now would orphan it.
    if (window.IsInProcess())
        return;
    Fire(id, trigger);
}

void WindowsManager::CloseWithSubmit(int id)
{
    CloseThrough(id, &Options::ExecuteOnSubmitActionWindow);
}

void WindowsManager::CloseWithCancel(int id)
{
    CloseThrough(id, &Options::ExecuteOnCancelActionWindow);
}

void WindowsManager::CloseThrough(int id, std::function<void()> Options::*callback)
{
    DataWindow* entry = Find(id);
    // Copied out of the options, so the callback handed to Close does not depend on the entry,
    // which may be gone by the time it runs.
    std::function<void()> action = (*entry->WindowOptions).*callback;
    entry->Behaviour.Get()->Close(std::move(action));
}

void WindowsManager::ReportClosed(int id)
{
    DataWindow* entry = Find(id);
    BaseWindow* window = entry->Behaviour.Get();
    // Taken before the callback, which may drop the entry and destroy the window. A window that is
    // already gone is reported by the name it was requested under.
    std::string name = window ? window->GetGameObject().GetName() : entry->WindowName;
    std::function<void()> closed = entry->WindowOptions->ExecuteOnClosedWindow;
    // A callback that begins a scene change drops this window with the rest; nothing is
    // restored into a scene that is leaving.
    if (closed)
        closed();
    OnChangeStateWindow.Emit(name, WindowState::CLOSED);
}

void WindowsManager::DestroyAndRestore(int id)
{
    // The entry is in state Destroyed by now and no longer on the stack, so Restore looks at the
    // window below it.
    if (BaseWindow* window = Find(id)->Behaviour.Get())
        window->GetGameObject().Destroy();
    Restore();
}

void WindowsManager::ForgetLost(int)
{
    Restore();
}

void WindowsManager::Discard(int id)
{
    if (DataWindow* entry = Find(id)) {
        // Stops a delay still running. The entry itself stays in the vector, because an action is
        // under way and the Fire around it does the erasing.
        entry->timer.Stop();
        entry->state = State::Destroyed;
    }
}

void WindowsManager::Restore()
{
    // Three outcomes: a covered top window comes back, an empty stack with requests waiting takes
    // up the next one, and an empty stack without any takes the overlay down.
    std::vector<int> stack = StackIds();
    if (!stack.empty()) {
        DataWindow* top = Find(stack.back());
        BaseWindow* window = top->Behaviour.Get();
        // A top window still on its way in (opened while the closed one animated out)
        // looks after itself.
        if (!window || top->state != State::Covered)
            return;
        // A window left visible behind the overlay goes straight back to Open. A hidden one passes
        // through Showing, plays its animation and reports Shown again.
        Fire(top->id,
            window->GetOverlapWindowType() == OverlapWindowType::Blackout ? Trigger::UncoveredBehind
                                                                          : Trigger::UncoveredHidden);
        return;
    }
    if (std::none_of(
            _entries.begin(), _entries.end(), [](const DataWindow& entry) { return entry.state == State::Queued; })) {
        // The overlay goes before the event, so a listener that opens a window at once
        // keeps it.
        DisconnectOverlay();
        if (IBlackoutOverlap* overlay = Overlay())
            overlay->Hide(OverlayFadeOut);
        OnAllWindowsClosed.Emit();
        return;
    }
    // The overlay stays up between two queued windows instead of fading out and in.
    TakeUpQueue();
}

void WindowsManager::SetBlur(const BaseWindow& window)
{
    IBlackoutOverlap* overlay = Overlay();
    if (!overlay)
        return;
    const CommonInterfaceSettings& settings = CommonInterfaceSettings::Instance();
    // With blur on in the settings, only Disabled turns it off for a window; with blur off, only
    // Enabled turns it on. Default follows the setting both ways.
    bool blur = settings.BlurEnabled ? window.BlurType() != WindowBlurType::Disabled
                                     : window.BlurType() == WindowBlurType::Enabled;
    Engine::Color color
        = window.BlackoutType() == WindowBlackoutType::Custom ? window.BlackoutColor() : settings.DefaultBlackoutColor;
    overlay->UpdateState(color, blur, OverlayTint);
}

IBlackoutOverlap* WindowsManager::Overlay() const
{
    IObjectsManager* objects = ObjectsManager::Objects();
    return objects ? objects->BlackoutOverlap() : nullptr;
}

void WindowsManager::ConnectOverlay()
{
    // The first window of a queue's next turn comes here with the overlay still connected; a
    // second subscription would handle one tap twice.
    if (_overlayClicked.IsActive())
        return;
    if (IBlackoutOverlap* overlay = Overlay())
        _overlayClicked = overlay->OnClicked.Add([this] { OnBlackoutOverlapClicked(); });
}

void WindowsManager::DisconnectOverlay()
{
    _overlayClicked.Reset();
}

void WindowsManager::OnBlackoutOverlapClicked()
{
    std::vector<int> stack = StackIds();
    if (stack.empty())
        return;
    // The overlay is shared, so a tap on it goes to the top window, which decides for itself
    // whether it closes.
    if (BaseWindow* top = Find(stack.back())->Behaviour.Get())
        top->HandleClickOnBlackoutOverlap();
}

void WindowsManager::StepFrame()
{
    // Only states entered in an earlier frame move on: one entered by a window's start, a
    // tap or a step of this frame waits for the next one.
    std::int64_t frame = GetWorld().GetTime().GetFrameCount();
    // A window that starts in frame 10 is initialized in frame 11 and shown in frame 12.
    auto due = [frame](const DataWindow& entry) { return WaitsForNextFrame(entry.state) && entry.since < frame; };
    // A window made earlier whose object is gone.
    auto lost = [](const DataWindow& entry) {
        // The first three states have no window yet, so an empty reference is normal there.
        return entry.state != State::Requested && entry.state != State::Delayed && entry.state != State::Queued
            && entry.state != State::Destroyed && !entry.Behaviour.Get();
    };
    // Ids are gathered first because Fire changes `_entries` while it works. They are tested again
    // below, since one entry's step may move or drop another.
    std::vector<int> ids;
    for (const DataWindow& entry : _entries)
        if (due(entry) || lost(entry))
            ids.push_back(entry.id);
    for (int id : ids) {
        DataWindow* entry = Find(id);
        // Lost is tested before the next step, so the actions run by NextFrame for Started and
        // Initialized find a living window.
        if (entry && lost(*entry))
            Fire(id, Trigger::Lost);
        else if (entry && due(*entry))
            Fire(id, Trigger::NextFrame);
    }
}

void WindowsManager::DropAll()
{
    // Emptied before anything is destroyed, so events raised by the dying windows find no entry
    // and change nothing.
    std::vector<DataWindow> entries = std::move(_entries);
    // A vector that was moved from is valid but need not be empty.
    _entries.clear();
    DisconnectOverlay();
    for (DataWindow& entry : entries) {
        entry.timer.Stop();
        if (BaseWindow* window = entry.Behaviour.Get())
            window->GetGameObject().Destroy();
    }
}

void WindowsManager::OnSceneLoadStarted(const std::string& sceneName)
{
    DropAll();
    // From here until the new scene arrives ShowWindow refuses requests, since the catalogue and
    // hubs still belong to the old scene.
    _state = ManagerState::ChangingScene;
    _changingTo = sceneName;
    if (IBlackoutOverlap* overlay = Overlay())
        overlay->Hide(OverlayFadeOut);
}

void WindowsManager::OnSceneLoaded(const std::string& sceneName)
{
    // A scene that came without a load start (straight through the world) took the old
    // windows with it; what the manager still holds of them goes now.
    DropAll();
    _state = ManagerState::Ready;
    _changingTo.clear();
    // Comes last, so the new catalogue and objects manager start with no entries left from the old
    // scene.
    LoadScene(sceneName);
}

}
