/*
 * Assembles the loading screen on an empty root object: canvas components first, then the pictures
 * and the text, and last the animator, the relay and the SceneLoaderObject that is handed pointers
 * to them. Register stores Build under the manager's prefab name together with the text source, so
 * the template can be built whenever the registry asks for it.
 */
#include "core/scenes/SceneLoaderPrefab.h"

#include "core/markers/AnimStopAction.h"
#include "core/scenes/SceneLoaderManager.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace MyGame::Core::SceneLoaderPrefab {

namespace {
constexpr const char* ControllerName = "SceneLoader";

Engine::Image& FullScreenImage(Engine::GameObject& parent, std::string name, const std::string& sprite)
{
    Engine::Image& image = Engine::Widgets::CreateImage(parent, std::move(name), sprite, { 100, 100 });
    image.GetRectTransform()->Stretch();
    return image;
}
}

void Build(Engine::GameObject& root, const SceneLoaderObject::TextSource& textOf)
{
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    root.AddComponent<Engine::Canvas>().SetSortingOrder(SortingOrder);
    // Transparent until Show fades it in; its opacity is what the clips drive on the root.
    root.AddComponent<Engine::CanvasGroup>().SetAlpha(0);

    // The felt covers the whole screen and catches every pointer.
    Engine::Image& felt = FullScreenImage(root, "Background", "tables/table_green");
    felt.SetType(Engine::Image::Type::Tiled);
    // The vignette and the spinner let pointers through, which leaves the felt as the picture that
    // stops them.
    FullScreenImage(root, "Vignette", "tables/vignette").SetRaycastTarget(false);

    Engine::Image& spinner = Engine::Widgets::CreateImage(root, "Spinner", "ui/spinner", { 160, 160 });
    spinner.SetPreserveAspect(true);
    spinner.SetRaycastTarget(false);
    spinner.GetRectTransform()->SetAnchoredPosition({ 0, 60 });

    // TextKey is the key of the text, not its wording; the localized words come from textOf,
    // passed on below.
    Engine::Text& text = Engine::Widgets::CreateText(root, "Text", SceneLoaderObject::TextKey, 56, { 900, 90 });
    text.SetFont("DejaVuSans-Bold");
    text.SetColor(Engine::Color::FromRgba8(0xf5, 0xf0, 0xe1));
    // One line; a long text is scaled down as a whole rather than wrapped.
    text.SetHorizontalOverflow(Engine::HorizontalWrap::Overflow);
    text.GetRectTransform()->SetAnchoredPosition({ 0, -90 });

    auto& animator = root.AddComponent<Engine::Animator>(ControllerName);
    auto& relay = root.AddComponent<AnimStopAction>();
    // These are plain pointers to components and objects of this same tree, which owns them, so
    // they hold only while the root and its children live.
    SceneLoaderObject::Parts parts;
    parts.animator = &animator;
    parts.animStopAction = &relay;
    parts.textMeshInitializer = &text;
    parts.textMeshTransform = &text.GetGameObject();
    parts.maxSymbolNonScale = MaxSymbolNonScale;
    // Copied, not moved: the registered callback keeps its own source for the next build.
    parts.textOf = textOf;
    // Comes last because the parts must already exist when Setup receives them.
    root.AddComponent<SceneLoaderObject>().Setup(std::move(parts));
}

void Register(Engine::TemplateRegistry& templates, SceneLoaderObject::TextSource textOf)
{
    templates.Register(SceneLoaderManager::PrefabName,
        [textOf = std::move(textOf)](Engine::GameObject& root) { Build(root, textOf); });
}

}
