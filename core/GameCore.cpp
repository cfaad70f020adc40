/*
 * Keeps one process-wide pointer to the running core and offers static services that work with or
 * without it. Created claims the pointer, and Destroyed or the destructor releases it. The core
 * also collects pointers to components, which it does not own.
 */
#include "core/GameCore.h"

#include "core/GameRandom.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"

namespace MyGame::Core {

namespace {
GameCore*& LiveCore()
{
    static GameCore* core = nullptr;
    return core;
}
}

// Repeats the release done in Destroyed, so a core deleted by another route leaves no dangling
// pointer. The comparison keeps a surplus core from clearing the real one.
GameCore::~GameCore()
{
    if (LiveCore() == this)
        LiveCore() = nullptr;
}

GameCore* GameCore::Instance() { return LiveCore(); }

void GameCore::Created()
{
    // The first core wins. A later one lives on without being the instance, and is not promoted
    // when the first goes away.
    if (LiveCore() && LiveCore() != this) {
        Engine::Log::Warning(Engine::Str("GameCore on ", GetGameObject().GetName(), ": a core already lives on ",
            LiveCore()->GetGameObject().GetName(), "; this one is not the instance"));
        return;
    }
    LiveCore() = this;
}

void GameCore::Destroyed()
{
    if (LiveCore() == this)
        LiveCore() = nullptr;
}

bool GameCore::OpenURL(const std::string& url)
{
    if (!Engine::IsWebAddress(url)) {
        Engine::Log::Warning(Engine::Str("OpenURL: refused '", url, "': only http and https addresses are opened"));
        return false;
    }
    // Without a core the current world supplies the platform, which keeps this static call usable
    // before the core exists.
    Engine::World* world = Instance() ? &Instance()->GetWorld() : Engine::World::Current();
    if (!world) {
        Engine::Log::Warning(Engine::Str("OpenURL: no running game to open '", url, "' with"));
        return false;
    }
    return world->GetPlatform().urlOpener.Open(url);
}

int GameCore::GetRandomValue(int right) { return GameRandom().GetRandomValue(right); }

int GameCore::GetRandomValue(int left, int right) { return GameRandom().GetRandomValue(left, right); }

int GameCore::GetRandomValueInRange(int left, int right) { return GameRandom().GetRandomValueInRange(left, right); }

void GameCore::Register(IDependentComponent& component) { _dependComponents.push_back(&component); }

}
