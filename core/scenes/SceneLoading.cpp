/*
 * Connects scene loading to the core by registering the loading screen's template and filling the
 * core's hooks. The hooks look up the back button and the scene manager when they run, so
 * installing them needs neither to exist yet.
 */
#include "core/scenes/SceneLoading.h"

#include "core/registry/GameCore.h"
#include "core/scenes/BackButton.h"
#include "core/scenes/SceneLoaderManager.h"
#include "core/scenes/SceneLoaderPrefab.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace MyGame::Core {

void InstallSceneLoading(Engine::World& world, SceneLoaderObject::TextSource textOf)
{
    SceneLoaderPrefab::Register(world.GetTemplates(), std::move(textOf));
    CoreHooks& hooks = GameCore::HooksOf(world);
    // The manager is a component owned by its object, so the hook returns an empty service
    // pointer.
    hooks.Install(CorePiece::SceneManager, [](GameCore&, Engine::GameObject& object) {
        object.AddComponent<SceneLoaderManager>();
        return std::unique_ptr<ICoreService>();
    });
    // Made after the scene manager, whose moves block it.
    hooks.Install(CorePiece::BackButton, [](GameCore& core, Engine::GameObject&) {
        return std::make_unique<BackButton>(core.OnUpdate, core.GetWorld().GetInput());
    });
    hooks.clearEscapeActions = [] {
        if (BackButton* back = BackButton::Instance())
            back->EscapeActions.Clear();
    };
    // Without a scene manager the current world loads the scene directly.
    hooks.loadScene = [](const std::string& scene) {
        if (ISceneLoaderManager* scenes = ISceneLoaderManager::Instance()) {
            scenes->LoadScene(scene);
            return;
        }
        if (Engine::World* current = Engine::World::Current())
            current->LoadScene(scene);
    };
}

}
