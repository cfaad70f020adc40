#pragma once
#include "core/registry/Game.h"
#include "economy/EconomyModels.h"
#include "economy/ICustomization.h"
#include "levels/ILevel.h"
#include "levels/records/LevelData.h"
#include "tests/core/helpers/CoreHost.h"
#include "tests/services/helpers/FakeWindows.h"

#include <string>
#include <vector>

namespace TestHelpers {

// A level model that only raises what the test tells it to.
class FakeLevel final : public MyGame::Level::ILevel {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    bool IsGenerateLevel() const override { return false; }
    int CountLoseLevel() const override { return 0; }
    MyGame::Level::DB::LevelData& GetGameLevel() override { return _level; }
    void SaveLevelData(const MyGame::Level::DB::LevelData&) override { }
    void LevelStarted() override { }
    void WinLevel() override { }
    void LoseLevel() override { }
    void PlayLevel() override { }
    void RepeatLevel() override { }
    void BackLevel() override { }
    void GoToLobby() override { }

private:
    MyGame::Level::DB::LevelData _level;
};

// The economy's models as the registry runs them, on a started core with an in-memory
// store and settings of the test's own; the level slot holds a FakeLevel.
class EconomyHost : public CoreHost {
public:
    EconomyHost()
    {
        MyGame::Economy::InstallModels();
        MyGame::Core::Game::Install<MyGame::Level::ILevel, FakeLevel>(MyGame::Core::GameModel::Level);
    }
    ~EconomyHost()
    {
        MyGame::Core::Game::PrepareClear();
        MyGame::Core::Game::Clear();
        using MyGame::Core::GameModel;
        for (GameModel slot : { GameModel::Items, GameModel::Player, GameModel::Level, GameModel::Customization,
                 GameModel::Event, GameModel::Advertise })
            MyGame::Core::Game::Uninstall(slot);
    }

    // Boots the core (once) and runs the registry's create, init and start.
    void Start()
    {
        if (!MyGame::Core::GameCore::Instance())
            Boot();
        MyGame::Core::Game::Create();
        MyGame::Core::Game::Init();
        MyGame::Core::Game::Start();
    }
    // Tears the models down as a restart does and starts them again from the store.
    void Restart()
    {
        MyGame::Core::Game::PrepareClear();
        MyGame::Core::Game::Clear();
        Start();
    }
    // Raises a won level as the level model does.
    void Win(bool isGenerateLevel) { MyGame::Core::Game::Level()->OnLevelCompleted.Emit(0, isGenerateLevel); }

    FakeWindows windows;
};

}
