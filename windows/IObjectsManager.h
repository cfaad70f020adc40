#pragma once

namespace Engine {
class GameObject;
}

namespace Zembra::Main::Windows {

class IBlackoutOverlap;

// The holders of a scene's windows, back to front: covered windows that stay visible, the
// overlay, the window on show and the top window; a fresh window waits unseen in the
// initialize hub until it is shown.
class IObjectsManager {
public:
    virtual ~IObjectsManager() = default;
    virtual Engine::GameObject* BlackoutWindowsHub() const = 0;
    virtual IBlackoutOverlap* BlackoutOverlap() const = 0;
    virtual Engine::GameObject* WindowsHub() const = 0;
    virtual Engine::GameObject* InitializeWindowHub() const = 0;
};

// The input blocker in front of everything, on while a window animates.
class IOverlapObject {
public:
    virtual ~IOverlapObject() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}
