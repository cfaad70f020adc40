#pragma once
#include "core/random/GameRandom.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "core/scenes/SceneLoading.h"
#include "devtools/DemoTable.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/store/MemoryStore.h"
#include "services/MGDPR.h"
#include "services/MRateUs.h"
#include "services/MSettings.h"
#include "services/StringsManager.h"
#include "windows/BaseWindow.h"
#include "windows/PresentWindow.h"
#include "windows/SystemWindow.h"
#include "windows/WindowsInstaller.h"
#include "windows/WindowsManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestHelpers {

// A window of the game as a player meets it: its name, the scene that opens it and the
// way the game opens it.
struct GameWindow {
    const char* name;
    const char* scene;
    std::function<void()> open;
    // How long the window takes to settle once asked for.
    double seconds = 1.0;
};

inline const std::vector<GameWindow>& GameWindows()
{
    using namespace Zembra::Main::Windows;
    static const std::vector<GameWindow> windows {
        { "GDPRWindow", "Loader", [] { MyGame::Services::MGDPR::Instance().Handle(nullptr); } },
        { "SystemWindow", "Loader",
            [] {
                IWindowsManager::Instance()->ShowWindow(
                    SystemWindow::Name, Options(SystemWindow::Data { "update_game", true, [] {} }));
            } },
        { "RateUsWindow", "Level", [] { MyGame::Services::MRateUs::Instance().Handle([](bool) {}); } },
        { "SettingsWindow", "Lobby", [] { MyGame::Services::MSettings::Instance().ShowWindow(); } },
        // A level gift, shown once its box has opened.
        { "PresentWindow", "Level",
            [] {
                using namespace MyGame::Economy;
                IWindowsManager::Instance()->ShowWindow(PresentWindow::Name,
                    Options(PresentWindow::Data { { "table_blue", CustomizationType::ColorBackField,
                        ReceiveType::UnlockLevel, 5, "back_01", false, false, "tables/table_blue_preview" } }));
            },
            3.0 },
    };
    return windows;
}

inline const std::vector<std::string>& Locales()
{
    static const std::vector<std::string> locales { "en", "de", "es", "fr", "pt", "ru" };
    return locales;
}

// The game's core, scene manager and windows manager in `world`, in the scene that opens
// the window, with the demo table behind it; Open() opens the window and waits until it
// has shown.
class WindowStage {
public:
    WindowStage(Engine::World& world, Engine::FrameDriver& driver, const GameWindow& window, const std::string& locale)
        : _world(world)
        , _driver(driver)
        , _window(window)
    {
        MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>());
        MyGame::Core::SaveDB::SetSaveEnabled(true);
        MyGame::Core::GameRandom().Seed(11);
        MyGame::Services::StringsManager::Instance().ChangeLanguage(locale);
        for (const char* scene : { "Loader", "Lobby", "Level" })
            world.GetScenes().Register(scene, [](Engine::World& into) { MyGame::DevTools::DemoTable::Build(into); });
        MyGame::Core::InstallSceneLoading(
            world, [](const std::string& key) { return MyGame::Services::StringsManager::Get(key); });
        Zembra::Main::Windows::InstallWindows(world);
        world.LoadScene(window.scene);
        driver.Step();
        MyGame::Core::GameCore::Create();
        driver.Step(2);
    }
    WindowStage(const WindowStage&) = delete;
    WindowStage& operator=(const WindowStage&) = delete;

    // Opens the window and lets it show and the overlay fade in; the window, or nullptr.
    Zembra::Main::Windows::BaseWindow* Open()
    {
        _window.open();
        _driver.RunFor(_window.seconds);
        return Window();
    }
    Zembra::Main::Windows::BaseWindow* Window() const
    {
        auto* manager
            = dynamic_cast<Zembra::Main::Windows::WindowsManager*>(Zembra::Main::Windows::IWindowsManager::Instance());
        if (!manager)
            return nullptr;
        for (const auto& entry : manager->GetWindows())
            if (entry.WindowName == _window.name)
                return entry.Behaviour.Get();
        return nullptr;
    }

private:
    Engine::World& _world;
    Engine::FrameDriver& _driver;
    const GameWindow& _window;
};

}
