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

namespace Zembra::Main::Windows {

using MyGame::Core::ISceneLoaderManager;

void WindowsManager::Created()
{
    GetGameObject().SetSurvivesSceneLoads(true);
    SetInstance(this);
}

void WindowsManager::Start()
{
    Prepare();
}

void WindowsManager::Destroyed()
{
    if (Instance() == this)
        SetInstance(nullptr);
}

void WindowsManager::Prepare()
{
    if (_prepared)
        return;
    _prepared = true;
    if (!GetWorld().GetTemplates().Has(ObjectsManager::TemplateName))
        Engine::Log::Warning(Engine::Str("WindowsManager: no template '", ObjectsManager::TemplateName,
            "' is registered, so windows have no overlay or hubs to live in"));
    LoadScene(ISceneLoaderManager::CurrentSceneName());
    SubscribeSceneEvents();
    GetWorld().OnPhase(Engine::FramePhase::Windows).Add(GetLifetime().Token(), [this] { StepFrame(); });
}

void WindowsManager::SubscribeSceneEvents()
{
    if (ISceneLoaderManager* scenes = ISceneLoaderManager::Instance()) {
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
    Engine::GameObject* container = world.FindObject(ContainerWindowsManager);
    if (!container)
        container = &world.CreateObject(ContainerWindowsManager);
    if (!container->GetComponentInChildren<ObjectsManager>(Engine::Search::IncludeInactive))
        world.Instantiate(ObjectsManager::TemplateName, container);
    UpdateGate();
}

std::string WindowsManager::NameShowedWindow() const
{
    return _windows.empty() ? std::string() : _windows.back().WindowName;
}

void WindowsManager::ShowWindow(const std::string& windowName, Options windowOptions, float delay, bool isDeferred)
{
    Prepare();
    if (_sceneChanging) {
        Engine::Log::Warning(Engine::Str("WindowsManager: '", windowName,
            "' was asked for while the scene is being replaced by '", _changingTo, "'; it is not shown"));
        return;
    }
    if (!CanOpen(windowName))
        return;
    auto options = std::make_shared<Options>(std::move(windowOptions));
    if ((!isDeferred || _windows.empty()) && _canShowAnotherWindow) {
        if (delay > 0) {
            int id = ++_lastDelayedRequest;
            Engine::RoutineHandle handle = DoActionAfterDelay(delay, [this, id, windowName, options] {
                std::erase_if(_delayedRequests, [id](const DelayedRequest& request) { return request.id == id; });
                CreateWindow(windowName, options);
                UpdateGate();
            });
            _delayedRequests.push_back({ id, handle });
            UpdateGate();
        } else {
            CreateWindow(windowName, options);
        }
        return;
    }
    _deferredWindows.push_back({ windowName, std::move(options), {}, DataWindow::Stage::Queued });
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

void WindowsManager::CreateWindow(const std::string& windowName, std::shared_ptr<Options> options)
{
    const std::string* templateName = _containerWindows.GetWindow(windowName);
    ObjectsManager* objects = ObjectsManager::Current();
    Engine::GameObject* hub = objects ? objects->InitializeWindowHub() : nullptr;
    if (!templateName || !hub) {
        Engine::Log::Warning(
            Engine::Str("WindowsManager: '", windowName, "' cannot be made in scene '", _containerWindows.SceneName(),
                "': ", hub ? "it is not in the scene's catalogue" : "the scene has no objects manager"));
        UpdateGate();
        TakeUpQueue();
        return;
    }
    if (_windows.empty()) {
        ConnectOverlay();
        if (IBlackoutOverlap* overlay = Overlay())
            overlay->Show(OverlayFadeIn);
        OnWindowShowingStarted.Emit();
    }
    Engine::GameObject* object = GetWorld().Instantiate(*templateName, hub);
    BaseWindow* window = object ? object->GetComponent<BaseWindow>() : nullptr;
    if (!window) {
        Engine::Log::Warning(Engine::Str("WindowsManager: the template '", *templateName, "' of window '", windowName,
            "' made no window component; nothing is shown"));
        if (object)
            object->Destroy();
        UpdateGate();
        Restore();
        return;
    }
    object->SetName(windowName);
    window->SetWindowOptions(options);
    window->OnStart.Add(GetLifetime().Token(), [this](BaseWindow& started) { OnWindowStart(started); });
    _windows.push_back({ windowName, std::move(options), Engine::RefTo(*window), DataWindow::Stage::Showing });
    UpdateGate();
}

void WindowsManager::TakeUpQueue()
{
    if (!_windows.empty() || _deferredWindows.empty())
        return;
    DataWindow next = std::move(_deferredWindows.front());
    _deferredWindows.erase(_deferredWindows.begin());
    CreateWindow(next.WindowName, std::move(next.WindowOptions));
}

void WindowsManager::OnWindowStart(BaseWindow& window)
{
    window.OnStart.Clear();
    SetBlur(window);
    Engine::WeakRef<BaseWindow> ref = Engine::RefTo(window);
    SetNextUpdateAction([this, ref] { InitializeWindow(ref); });
}

void WindowsManager::InitializeWindow(Engine::WeakRef<BaseWindow> ref)
{
    BaseWindow* window = ref.Get();
    if (!window)
        return;
    DataWindow* entry = EntryOf(*window);
    if (!entry) {
        // Dropped while it started; nothing would ever show or end it.
        window->GetGameObject().Destroy();
        UpdateGate();
        return;
    }
    std::shared_ptr<Options> options = entry->WindowOptions;
    // Before Initialize: a window whose data does not suit it closes itself at once.
    Connect(*window);
    window->Initialize(options->Data());
    if (!ref.Get() || window->IsClosing())
        return;
    SetNextUpdateAction([this, ref] { OnStartWindow(ref); });
}

void WindowsManager::OnStartWindow(Engine::WeakRef<BaseWindow> ref)
{
    BaseWindow* window = ref.Get();
    if (!window || window->IsClosing())
        return;
    auto it = std::find_if(_windows.begin(), _windows.end(),
        [window](const DataWindow& entry) { return entry.Behaviour.Get() == window; });
    if (it == _windows.end())
        return;
    if (it != _windows.begin()) {
        DataWindow& below = *(it - 1);
        BaseWindow* covered = below.Behaviour.Get();
        if (covered && below.stage != DataWindow::Stage::Covered) {
            below.stage = DataWindow::Stage::Covered;
            IObjectsManager* objects = ObjectsManager::Objects();
            if (covered->GetOverlapWindowType() == OverlapWindowType::Blackout && objects
                && objects->BlackoutWindowsHub())
                covered->GetGameObject().SetParent(objects->BlackoutWindowsHub());
            else
                covered->Hide(nullptr);
        }
    }
    std::string name = it->WindowName;
    OnChangeStateWindow.Emit(name, WindowState::SHOW);
    if (!ref.Get())
        return;
    if (IObjectsManager* objects = ObjectsManager::Objects(); objects && objects->WindowsHub())
        window->GetGameObject().SetParent(objects->WindowsHub());
    window->Show();
}

void WindowsManager::Connect(BaseWindow& window)
{
    Engine::LifetimeToken token = GetLifetime().Token();
    window.OnShown.Add(token, [this](BaseWindow& shown) { OnWindowShown(shown); });
    window.OnClose.Add(token, [this](BaseWindow& closing) { OnWindowClose(closing); });
    window.OnClosed.Add(token, [this](BaseWindow& closed) { OnWindowClosed(closed); });
    window.OnEscape.Add(token,
        [this](BaseWindow& escaped) { CloseThrough(escaped, escaped.WindowOptions().ExecuteOnCancelActionWindow); });
    window.OnSubmit.Add(token, [this](BaseWindow& submitted) {
        CloseThrough(submitted, submitted.WindowOptions().ExecuteOnSubmitActionWindow);
    });
    window.OnCancel.Add(token, [this](BaseWindow& cancelled) {
        CloseThrough(cancelled, cancelled.WindowOptions().ExecuteOnCancelActionWindow);
    });
}

void WindowsManager::OnWindowShown(BaseWindow& window)
{
    if (DataWindow* entry = EntryOf(window))
        entry->stage = DataWindow::Stage::Open;
    UpdateGate();
    OnChangeStateWindow.Emit(window.GetGameObject().GetName(), WindowState::SHOWN);
}

void WindowsManager::CloseThrough(BaseWindow& window, const std::function<void()>& callback)
{
    // A window cannot close while it animates; taking its entry now would orphan it.
    if (window.IsInProcess())
        return;
    RemoveEntriesOf(window);
    std::function<void()> action = callback;
    window.Close(std::move(action));
}

void WindowsManager::OnWindowClose(BaseWindow& window)
{
    if (std::find(_closingWindows.begin(), _closingWindows.end(), &window) == _closingWindows.end())
        _closingWindows.push_back(&window);
    UpdateGate();
}

void WindowsManager::OnWindowClosed(BaseWindow& window)
{
    RemoveEntriesOf(window);
    // It counts as closing until it is destroyed on the next frame.
    OnWindowClose(window);
    std::string name = window.GetGameObject().GetName();
    std::function<void()> closed = window.WindowOptions().ExecuteOnClosedWindow;
    Engine::WeakRef<BaseWindow> ref = Engine::RefTo(window);
    const BaseWindow* key = &window;
    int epoch = _epoch;
    if (closed)
        closed();
    OnChangeStateWindow.Emit(name, WindowState::CLOSED);
    if (epoch != _epoch) {
        // The callback began a scene change, which dropped everything else; this window
        // goes too, and nothing is restored into a scene that is leaving.
        if (BaseWindow* gone = ref.Get())
            gone->GetGameObject().Destroy();
        return;
    }
    SetNextUpdateAction([this, ref, key] { DestroyAndRestore(ref, key); });
}

void WindowsManager::DestroyAndRestore(Engine::WeakRef<BaseWindow> ref, const BaseWindow* key)
{
    std::erase(_closingWindows, key);
    UpdateGate();
    if (BaseWindow* window = ref.Get())
        window->GetGameObject().Destroy();
    Restore();
    UpdateGate();
}

void WindowsManager::Restore()
{
    if (!_windows.empty()) {
        DataWindow& top = _windows.back();
        BaseWindow* window = top.Behaviour.Get();
        // A top window still on its way in (opened while the closed one animated out)
        // looks after itself.
        if (!window || top.stage != DataWindow::Stage::Covered)
            return;
        IObjectsManager* objects = ObjectsManager::Objects();
        if (window->GetOverlapWindowType() == OverlapWindowType::Blackout) {
            top.stage = DataWindow::Stage::Open;
            if (Engine::GameObject* hub = objects ? objects->WindowsHub() : nullptr) {
                int n = static_cast<int>(hub->GetChildren().size());
                window->GetGameObject().SetParent(hub);
                window->GetGameObject().SetSiblingIndex(n > 0 ? n - 1 : 0);
            }
            window->ShowFromBlackout();
        } else {
            top.stage = DataWindow::Stage::Showing;
            UpdateGate();
            window->Show();
        }
        SetBlur(*window);
        return;
    }
    if (_deferredWindows.empty()) {
        // The overlay goes before the event, so a listener that opens a window at once
        // keeps it.
        DisconnectOverlay();
        if (IBlackoutOverlap* overlay = Overlay())
            overlay->Hide(OverlayFadeOut);
        OnAllWindowsClosed.Emit();
        return;
    }
    TakeUpQueue();
}

void WindowsManager::SetBlur(const BaseWindow& window)
{
    IBlackoutOverlap* overlay = Overlay();
    if (!overlay)
        return;
    const CommonInterfaceSettings& settings = CommonInterfaceSettings::Instance();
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
    if (_windows.empty())
        return;
    if (BaseWindow* top = _windows.back().Behaviour.Get())
        top->HandleClickOnBlackoutOverlap();
}

DataWindow* WindowsManager::EntryOf(const BaseWindow& window)
{
    for (DataWindow& entry : _windows)
        if (entry.Behaviour.Get() == &window)
            return &entry;
    return nullptr;
}

void WindowsManager::RemoveEntriesOf(const BaseWindow& window)
{
    // By the window itself, not by name: a namesake is a window of its own, and dropping
    // its entry would leave it on the screen with nothing to show or close it again.
    std::erase_if(_windows, [&](const DataWindow& entry) { return entry.Behaviour.Get() == &window; });
}

void WindowsManager::UpdateGate()
{
    bool busy = !_delayedRequests.empty() || !_closingWindows.empty();
    for (const DataWindow& entry : _windows)
        busy = busy || entry.stage == DataWindow::Stage::Showing;
    _canShowAnotherWindow = !busy;
}

void WindowsManager::SetNextUpdateAction(std::function<void()> step)
{
    _onNextUpdateAction.push_back({ GetWorld().GetTime().GetFrameCount(), std::move(step) });
}

void WindowsManager::StepFrame()
{
    // Only the steps set in an earlier frame: a step set by a window's start, a tap or a
    // step of this frame waits for the next one.
    std::int64_t frame = GetWorld().GetTime().GetFrameCount();
    std::vector<std::function<void()>> due;
    std::erase_if(_onNextUpdateAction, [&](PendingStep& pending) {
        if (pending.frame >= frame)
            return false;
        due.push_back(std::move(pending.step));
        return true;
    });
    int epoch = _epoch;
    for (auto& step : due) {
        if (epoch != _epoch)
            return;
        step();
    }
}

void WindowsManager::DropAll()
{
    ++_epoch;
    std::vector<DataWindow> windows = std::move(_windows);
    _windows.clear();
    _deferredWindows.clear();
    _onNextUpdateAction.clear();
    for (DelayedRequest& request : _delayedRequests)
        request.handle.Stop();
    _delayedRequests.clear();
    _closingWindows.clear();
    DisconnectOverlay();
    for (DataWindow& entry : windows)
        if (BaseWindow* window = entry.Behaviour.Get())
            window->GetGameObject().Destroy();
    UpdateGate();
}

void WindowsManager::OnSceneLoadStarted(const std::string& sceneName)
{
    DropAll();
    _sceneChanging = true;
    _changingTo = sceneName;
    if (IBlackoutOverlap* overlay = Overlay())
        overlay->Hide(OverlayFadeOut);
}

void WindowsManager::OnSceneLoaded(const std::string& sceneName)
{
    // A scene that came without a load start (straight through the world) took the old
    // windows with it; what the manager still holds of them goes now.
    DropAll();
    _sceneChanging = false;
    _changingTo.clear();
    LoadScene(sceneName);
}

}
