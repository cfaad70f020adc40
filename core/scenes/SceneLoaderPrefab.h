#pragma once
#include "core/scenes/SceneLoaderObject.h"
#include "engine/SceneRegistry.h"

namespace MyGame::Core {

// The loading screen's template, "SceneLoaderPrefab": an overlay canvas in front of every
// other interface, its own opacity driven by the "SceneLoader" animations, over the table
// felt with a turning spinner and the localized loading text. It catches every pointer
// while it shows, so nothing behind it is tapped during a scene change.
namespace SceneLoaderPrefab {
// In front of every window and overlay canvas.
inline constexpr int SortingOrder = 1000;
// The longest loading text shown at full size, in characters.
inline constexpr int MaxSymbolNonScale = 14;

// Builds the screen into `root` (what the template factory does).
void Build(Engine::GameObject& root, const SceneLoaderObject::TextSource& textOf);
// Registers the template under SceneLoaderManager::PrefabName.
void Register(Engine::TemplateRegistry& templates, SceneLoaderObject::TextSource textOf);
}

}
