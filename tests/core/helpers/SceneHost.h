#pragma once
#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/BackButton.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "core/scenes/SceneLoading.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestHelpers {

// Forwards to an in-memory store and notes every flush in a journal.
class JournalingStore final : public Engine::IKeyValueStore {
public:
    explicit JournalingStore(std::function<void()> onFlush)
        : _onFlush(std::move(onFlush))
    {
    }

    bool Has(std::string_view key) const override { return _store.Has(key); }
    std::optional<std::string> Get(std::string_view key) const override { return _store.Get(key); }
    void Set(std::string_view key, std::string_view text) override { _store.Set(key, text); }
    void Delete(std::string_view key) override { _store.Delete(key); }
    void DeleteAll() override { _store.DeleteAll(); }
    std::vector<std::string> Keys() const override { return _store.Keys(); }
    void SetAside(std::string_view key, std::string_view text) override { _store.SetAside(key, text); }
    std::vector<Engine::AsideRecord> AsideRecords() const override { return _store.AsideRecords(); }
    bool Flush() override
    {
        _onFlush();
        return _store.Flush();
    }
    bool HasPendingWrites() const override { return _store.HasPendingWrites(); }
    bool IsPersistent() const override { return false; }

private:
    Engine::MemoryStore _store;
    std::function<void()> _onFlush;
};

// A headless game with the real assets, scene loading installed (texts are their keys
// unless a test sets `texts`) and a journal of the store's flushes and the scene manager's
// events. Scenes are the test's own; Boot() makes the core and runs its start.
class SceneHost {
public:
    SceneHost()
    {
        MyGame::Core::SaveDB::SetStore(std::make_unique<JournalingStore>([this] { journal.push_back("flush"); }));
        MyGame::Core::SaveDB::SetSaveEnabled(true);
        MyGame::Core::InstallSceneLoading(
            host.world, [this](const std::string& key) { return texts ? texts(key) : key; });
    }
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    // A scene whose building is journalled as "build <name>", then runs `build`.
    void AddScene(const std::string& name, std::function<void(Engine::World&)> build = nullptr)
    {
        host.world.GetScenes().Register(name, [this, name, build](Engine::World& world) {
            journal.push_back("build " + name);
            if (build)
                build(world);
        });
    }

    MyGame::Core::GameCore& Boot()
    {
        MyGame::Core::GameCore* core = MyGame::Core::GameCore::Create();
        host.driver.Step();
        JournalEvents();
        return *core;
    }

    MyGame::Core::ISceneLoaderManager& Scenes() { return *MyGame::Core::ISceneLoaderManager::Instance(); }

    // Steps until the move under way is over; whether it ended within `seconds`.
    bool FinishMove(double seconds = 5)
    {
        int frames = static_cast<int>(seconds / host.driver.GetStep()) + 1;
        return host.driver.StepUntil([this] { return !Scenes().IsLoading(); }, frames);
    }

    // First, so what follows is made in its world.
    Engine::Headless host;
    Engine::LogCapture log;
    std::vector<std::string> journal;
    std::function<std::string(const std::string&)> texts;

    // Journals the scene manager's events as "started <scene>", "loaded", "before", "finished".
    void JournalEvents()
    {
        auto& scenes = Scenes();
        auto note = [this](const char* what) {
            return [this, what](const std::string& scene) { journal.push_back(std::string(what) + " " + scene); };
        };
        _events += scenes.OnSceneLoadStarted.Add(note("started"));
        _events += scenes.OnSceneLoaded.Add(note("loaded"));
        _events += scenes.OnSceneBeforeAnimation.Add(note("before"));
        _events += scenes.OnSceneAnimationFinished.Add(note("finished"));
    }

private:
    Engine::SubscriptionBag _events;
};

// A game that has moved into the lobby, with an escape action that counts back presses.
// `beforeBoot` runs before the core is made: install further core pieces or scenes there.
struct LobbyGame {
    explicit LobbyGame(const std::function<void(SceneHost&)>& beforeBoot = nullptr)
    {
        for (const char* scene : { "Loader", "Lobby", "Level" })
            game.AddScene(scene);
        if (beforeBoot)
            beforeBoot(game);
        game.host.world.LoadScene("Loader");
        core = &game.Boot();
        if (game.Scenes().LoadScene("Lobby") && game.FinishMove())
            back = MyGame::Core::BackButton::Instance();
        if (back)
            back->EscapeActions.Push([this] { ++backPresses; });
        game.journal.clear();
    }
    void PressBack()
    {
        game.host.backend.Push(Engine::InputEvent::Of(Engine::InputEventType::Back));
        game.host.driver.Step();
    }

    SceneHost game;
    MyGame::Core::GameCore* core = nullptr;
    MyGame::Core::BackButton* back = nullptr;
    int backPresses = 0;
};

}
