#pragma once
#include "engine/SceneRegistry.h"
#include "engine/WeakRef.h"
#include "services/SettingsWindowData.h"
#include "windows/BaseWindow.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
}

namespace Zembra::Main::Windows {

// The settings window "SettingsWindow": the sound switch (which also sets music) and the
// vibration switch. It stores nothing: it reads the model's values whenever it is shown
// and after every toggle, and flips them through the model's callbacks.
class SettingsWindow : public BaseWindow {
public:
    static constexpr const char* Name = "SettingsWindow";
    static constexpr const char* SwitchSoundName = "audio_click_settings";
    static constexpr const char* SwitchController = "SettingsSwitch";

    using Data = MyGame::Services::SettingsWindowData;
    struct Parts {
        Engine::Button* soundButton = nullptr;
        Engine::Button* vibrationButton = nullptr;
        Engine::Animator* soundAnimator = nullptr;
        Engine::Animator* vibrationAnimator = nullptr;
        Engine::GameObject* transformSound = nullptr;
        Engine::GameObject* transformVibration = nullptr;
        Engine::Image* soundIcon = nullptr;
        Engine::Image* vibrationIcon = nullptr;
    };

    SettingsWindow(const WindowSettings& settings, const Parts& parts);

    static void RegisterTemplate(Engine::TemplateRegistry& templates);

    // Opened without a SettingsWindow::Data, it closes at once.
    void Initialize(const std::any& data) override;
    // Shows each switch at rest in the model's state.
    void Show() override;

    void SwitchSoundState();
    void SwitchVibrationState();

private:
    static void Play(Engine::Animator* animator, bool on, bool moving);
    void ShowIcons(bool sound, bool vibration);

    Engine::WeakRef<Engine::Button> _soundButton;
    Engine::WeakRef<Engine::Button> _vibrationButton;
    Engine::WeakRef<Engine::Animator> _soundAnimator;
    Engine::WeakRef<Engine::Animator> _vibrationAnimator;
    Engine::WeakRef<Engine::GameObject> _transformSound;
    Engine::WeakRef<Engine::GameObject> _transformVibration;
    Engine::WeakRef<Engine::Image> _soundIcon;
    Engine::WeakRef<Engine::Image> _vibrationIcon;
    Data _info;
};

}
