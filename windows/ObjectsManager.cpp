/*
 * Builds the layered canvas that holds a scene's windows and hands its layers out. Build creates
 * the layers back to front and passes them as Parts to the component, which keeps only weak
 * references to them. Created lends the component to the world's services and Destroyed takes it
 * back, while the static getters go through Current, so a destroyed manager is not returned. Show
 * and Hide share a count of requests, and the blocker layer follows that count.
 */
#include "windows/ObjectsManager.h"

#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "windows/BlackoutOverlap.h"
#include "windows/RefOrNone.h"

namespace Zembra::Main::Windows {

namespace {

Engine::GameObject& FullScreen(Engine::GameObject& parent, const char* name)
{
    Engine::GameObject& child = parent.CreateChild(name);
    child.AddComponent<Engine::RectTransform>().Stretch();
    return child;
}

Engine::GameObject& SafeHub(Engine::GameObject& parent, const char* name)
{
    Engine::GameObject& hub = FullScreen(parent, name);
    hub.AddComponent<Engine::SafeArea>().Apply();
    return hub;
}

void Build(Engine::GameObject& root)
{
    root.AddComponent<Engine::RectTransform>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    // Windows are laid out for 1080 x 1920 and must fit whole on any screen, from a tall
    // phone to a wide desktop window.
    scaler.SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    root.AddComponent<Engine::Canvas>().SetSortingOrder(ObjectsManager::CanvasSortingOrder);

    ObjectsManager::Parts parts;
    // The layers stack in the order they are created here, so moving one of these calls changes
    // what covers what.
    parts.blackoutWindowsHub = &SafeHub(root, "BlackoutWindowsHub");
    parts.blackoutOverlap = &BlackoutOverlap::Create(root);
    parts.windowsHub = &SafeHub(root, "WindowsHub");
    // Active, so a fresh window starts, but drawn at opacity 0 and never hit.
    Engine::GameObject& initialize = SafeHub(root, "InitializeWindowHub");
    auto& hidden = initialize.AddComponent<Engine::CanvasGroup>();
    hidden.SetAlpha(0);
    hidden.SetBlocksRaycasts(false);
    hidden.SetInteractable(false);
    parts.initializeWindowHub = &initialize;
    Engine::GameObject& blocker = FullScreen(root, "OverlapWindowsHub");
    // Fully transparent, so it stops input without hiding anything. It starts inactive to match a
    // count of zero.
    blocker.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    blocker.SetActive(false);
    parts.overlapWindowsHub = &blocker;

    // Added last, since the constructor takes its references from the finished parts.
    root.AddComponent<ObjectsManager>(parts);
}

}

ObjectsManager::ObjectsManager(const Parts& parts)
    : _blackoutWindowsHub(RefOrNone(parts.blackoutWindowsHub))
    , _blackoutOverlap(RefOrNone(parts.blackoutOverlap))
    , _windowsHub(RefOrNone(parts.windowsHub))
    , _overlapWindowsHub(RefOrNone(parts.overlapWindowsHub))
    , _initializeWindowHub(RefOrNone(parts.initializeWindowHub))
{
}

void ObjectsManager::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(TemplateName, Build);
}

ObjectsManager* ObjectsManager::Current()
{
    ObjectsManager* current = Engine::World::FindCurrent<ObjectsManager>();
    // Destroyed with its scene but not freed yet: already gone for everyone.
    return current && !current->GetGameObject().IsDestroyed() ? current : nullptr;
}

IObjectsManager* ObjectsManager::Objects()
{
    // A null pointer stays null when converted to the interface, so callers need to check only the
    // result.
    return Current();
}

IOverlapObject* ObjectsManager::OverlapObject()
{
    return Current();
}

// Not inline like the other getters: the conversion to the interface needs the full class, which
// the header only declares.
IBlackoutOverlap* ObjectsManager::BlackoutOverlap() const
{
    return _blackoutOverlap.Get();
}

void ObjectsManager::Show()
{
    // Two Shows and one Hide leave a count of 1, so the blocker stays on until the second Hide.
    ++_blockers;
    if (Engine::GameObject* blocker = _overlapWindowsHub.Get())
        blocker->SetActive(true);
}

void ObjectsManager::Hide()
{
    // A surplus Hide stops at zero. At -1, the next Show would only bring the count to 0 and
    // IsBlocking would deny an active blocker.
    if (_blockers > 0)
        --_blockers;
    if (Engine::GameObject* blocker = _overlapWindowsHub.Get())
        blocker->SetActive(_blockers > 0);
}

void ObjectsManager::Created()
{
    GetWorld().GetServices().Lend(this);
}

void ObjectsManager::Destroyed()
{
    // The world names its newest manager; one that goes must not leave itself behind there.
    Engine::WorldServices& services = GetWorld().GetServices();
    // When a newer manager was made before this one goes, the slot already names the newer one and
    // must keep it.
    if (services.Find<ObjectsManager>() == this)
        services.Lend<ObjectsManager>(nullptr);
}

}
