#pragma once
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/BackButton.h"
#include "core/scenes/SceneLoading.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "services/StringsManager.h"
#include "windows/BaseWindow.h"
#include "windows/CancelWindowButton.h"
#include "windows/CommonInterfaceSettings.h"
#include "windows/SubmitWindowButton.h"
#include "windows/WindowsInstaller.h"
#include "windows/WindowsManager.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace TestHelpers {

// An asset folder of the test's own that shows the game's art, clips, strings and
// settings, and takes the test's window catalogues and settings on top.
class MirroredAssets {
public:
    MirroredAssets()
        : _previousRoot(Engine::Resources::Root())
    {
        static int counter = 0;
        namespace fs = std::filesystem;
        fs::path real = TURNUP_ASSETS_DIR;
        _root = fs::temp_directory_path()
            / ("turnup-windows-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(_root / "settings");
        fs::create_directories(_root / "windows");
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "settings" && entry.path().filename() != "windows")
                fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(real / "settings"))
            fs::create_symlink(entry.path(), _root / "settings" / entry.path().filename());
        Engine::Resources::SetRoot(_root.string());
    }
    ~MirroredAssets()
    {
        Engine::Resources::SetRoot(_previousRoot);
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    MirroredAssets(const MirroredAssets&) = delete;
    MirroredAssets& operator=(const MirroredAssets&) = delete;

    // Writes (or replaces) a file and makes cached assets read the folder again.
    void Write(const std::string& relative, const std::string& text) const
    {
        auto path = _root / relative;
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << text;
        Engine::Resources::SetRoot(_root.string());
    }

private:
    std::string _previousRoot;
    std::filesystem::path _root;
};

// A window without art: a panel with a submit button, a cancel button and a second submit
// button inside a part that starts switched off.
inline void BuildTestWindow(Engine::GameObject& root, Zembra::Main::Windows::WindowSettings settings)
{
    using namespace Zembra::Main::Windows;
    root.AddComponent<Engine::RectTransform>().Stretch();
    Engine::Image& panel = Engine::Widgets::CreateImage(root, "Panel", "", { 600, 600 });
    auto addButton = [](Engine::GameObject& parent, const char* name, Engine::Vector2 at) -> Engine::GameObject& {
        Engine::Image& face = Engine::Widgets::CreateImage(parent, name, "", { 200, 140 });
        face.GetRectTransform()->SetAnchoredPosition(at);
        face.GetGameObject().AddComponent<Engine::Button>();
        return face.GetGameObject();
    };
    addButton(panel.GetGameObject(), "Submit", { -150, 0 }).AddComponent<SubmitWindowButton>();
    addButton(panel.GetGameObject(), "Cancel", { 150, 0 }).AddComponent<CancelWindowButton>();
    Engine::GameObject& hidden = Engine::Widgets::CreateElement(panel.GetGameObject(), "Hidden", { 600, 200 });
    hidden.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, -200 });
    addButton(hidden, "HiddenSubmit", { 0, 0 }).AddComponent<SubmitWindowButton>();
    hidden.SetActive(false);
    settings.animationPartWindow = &panel.GetGameObject();
    root.AddComponent<BaseWindow>(settings);
}

// A headless game with the core, the scene manager, the back key and the windows manager,
// over a mirrored asset folder whose scenes "Lobby" and "Level" open the test windows:
//
//   A, B, C  "Plain"     no animation, switched off when covered
//   S        "Scaled"    the scale animation
//   K        "Behind"    no animation, stays visible behind the overlay when covered
//   N        "Stubborn"  ignores the back key and overlay taps
//   X        "NoWindow"  a template without a window component
//
// and the game's windows: "Loader" opens GDPRWindow and SystemWindow, "Lobby" also
// SettingsWindow and SystemWindow, "Level" A and RateUsWindow only.
class WindowsHost {
public:
    explicit WindowsHost(const char* firstScene = "Lobby")
        : store(
            static_cast<Engine::MemoryStore&>(MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>())))
    {
        using namespace Zembra::Main::Windows;
        MyGame::Core::SaveDB::SetSaveEnabled(true);
        assets.Write("windows/ContainerWindowsLobby.json", R"({"windows": [
            {"key": "A", "windowObject": "Plain"}, {"key": "B", "windowObject": "Plain"},
            {"key": "C", "windowObject": "Plain"}, {"key": "S", "windowObject": "Scaled"},
            {"key": "K", "windowObject": "Behind"}, {"key": "N", "windowObject": "Stubborn"},
            {"key": "X", "windowObject": "NoWindow"}, {"key": "Gone", "windowObject": "NoSuchTemplate"},
            {"key": "SettingsWindow", "windowObject": "SettingsWindow"}, {"key": "SystemWindow", "windowObject": "SystemWindow"}]})");
        assets.Write("windows/ContainerWindowsLevel.json", R"({"windows": [{"key": "A", "windowObject": "Plain"},
            {"key": "RateUsWindow", "windowObject": "RateUsWindow"}]})");
        assets.Write(
            "windows/ContainerWindowsLoader.json", R"({"windows": [{"key": "GDPRWindow", "windowObject": "GDPRWindow"},
            {"key": "SystemWindow", "windowObject": "SystemWindow"}]})");
        Engine::World& world = host.world;
        for (const char* scene : { "Loader", "Lobby", "Level" })
            world.GetScenes().Register(scene, [](Engine::World&) {});
        auto& templates = world.GetTemplates();
        WindowSettings plain;
        plain.windowAnimationType = WindowAnimationType::Empty;
        templates.Register("Plain", [plain](Engine::GameObject& root) { BuildTestWindow(root, plain); });
        WindowSettings scaled;
        templates.Register("Scaled", [scaled](Engine::GameObject& root) { BuildTestWindow(root, scaled); });
        WindowSettings behind = plain;
        behind.overlapWindowType = OverlapWindowType::Blackout;
        behind.blackoutType = WindowBlackoutType::Custom;
        behind.blackoutColor = { 0.5f, 0, 0, 0.5f };
        templates.Register("Behind", [behind](Engine::GameObject& root) { BuildTestWindow(root, behind); });
        WindowSettings stubborn = plain;
        stubborn.canEscape = false;
        stubborn.canClickBlackout = false;
        templates.Register("Stubborn", [stubborn](Engine::GameObject& root) { BuildTestWindow(root, stubborn); });
        templates.Register("NoWindow", [](Engine::GameObject& root) { root.AddComponent<Engine::RectTransform>(); });

        MyGame::Services::StringsManager::Instance().ChangeLanguage("en");
        MyGame::Core::InstallSceneLoading(
            world, [](const std::string& key) { return MyGame::Services::StringsManager::Get(key); });
        InstallWindows(world);
        world.LoadScene(firstScene);
        host.driver.Step();
        MyGame::Core::GameCore::Create();
        // The core's start, then the managers' own start.
        host.driver.Step(2);
        manager = dynamic_cast<WindowsManager*>(Zembra::Main::Windows::IWindowsManager::Instance());
    }
    WindowsHost(const WindowsHost&) = delete;
    WindowsHost& operator=(const WindowsHost&) = delete;

    MyGame::Core::EscapeActionStack& EscapeActions() { return MyGame::Core::BackButton::Instance()->EscapeActions; }
    // The live window on the stack with that name, or nullptr.
    Zembra::Main::Windows::BaseWindow* Window(const std::string& name) const
    {
        for (const auto& entry : manager->GetWindows())
            if (entry.WindowName == name)
                return entry.Behaviour.Get();
        return nullptr;
    }

    // First, so what follows is made in its world.
    Engine::Headless host;
    MirroredAssets assets;
    Engine::MemoryStore& store;
    Engine::SceneDriver scene { host.world, host.driver, host.backend };
    Zembra::Main::Windows::WindowsManager* manager = nullptr;
};

}
