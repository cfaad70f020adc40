#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/SceneRegistry.h"
#include "engine/WeakRef.h"
#include "windows/IObjectsManager.h"

namespace Engine {
class GameObject;
}

namespace Zembra::Main::Windows {

class BlackoutOverlap;

// One per scene, made from the template "ObjectsManager": an overlay canvas in front of
// the scene's interface holding the window system's parts. The last one made is reached
// through Objects() and OverlapObject() until it is destroyed with its scene.
class ObjectsManager : public MyGame::Core::MyBehaviour, public IObjectsManager, public IOverlapObject {
public:
    static constexpr const char* TemplateName = "ObjectsManager";
    // In front of the scenes' interfaces, behind the loading screen.
    static constexpr int CanvasSortingOrder = 500;

    struct Parts {
        Engine::GameObject* blackoutWindowsHub = nullptr;
        Windows::BlackoutOverlap* blackoutOverlap = nullptr;
        Engine::GameObject* windowsHub = nullptr;
        Engine::GameObject* overlapWindowsHub = nullptr;
        Engine::GameObject* initializeWindowHub = nullptr;
    };

    explicit ObjectsManager(const Parts& parts);

    // The template: the canvas (scaled so the 1080 x 1920 reference fits inside any
    // screen), the hubs fitted to the safe area, the overlay and the blocker on the
    // whole screen.
    static void RegisterTemplate(Engine::TemplateRegistry& templates);

    // The newest live objects manager, or nullptr.
    static IObjectsManager* Objects();
    static IOverlapObject* OverlapObject();
    static ObjectsManager* Current();

    Engine::GameObject* BlackoutWindowsHub() const override { return _blackoutWindowsHub.Get(); }
    IBlackoutOverlap* BlackoutOverlap() const override;
    Engine::GameObject* WindowsHub() const override { return _windowsHub.Get(); }
    Engine::GameObject* InitializeWindowHub() const override { return _initializeWindowHub.Get(); }
    Engine::GameObject* OverlapWindowsHub() const { return _overlapWindowsHub.Get(); }

    // The blocker stays on while any window that asked for it still animates: one window
    // may close while the next already shows.
    void Show() override;
    void Hide() override;
    bool IsBlocking() const { return _blockers > 0; }

protected:
    void Created() override;
    void Destroyed() override;

private:
    Engine::WeakRef<Engine::GameObject> _blackoutWindowsHub;
    Engine::WeakRef<Windows::BlackoutOverlap> _blackoutOverlap;
    Engine::WeakRef<Engine::GameObject> _windowsHub;
    Engine::WeakRef<Engine::GameObject> _overlapWindowsHub;
    Engine::WeakRef<Engine::GameObject> _initializeWindowHub;
    int _blockers = 0;
};

}
