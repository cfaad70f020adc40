/*
 * Walks a world and fills a draw list from back to front. World renderers and camera canvases are
 * sorted together, so sprites can lie between canvases; each item then appends its own commands. A
 * canvas is drawn by recursing through its objects, handing the opacity gathered so far down each
 * branch. Overlay canvases follow the sorted items, and the platform's log console, if there is
 * one, comes last in the frame.
 */
#include "engine/render/SceneRenderer.h"
#include "engine/platform/Platform.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

bool OnMask(std::uint32_t mask, int layer)
{
    // The range is tested first because shifting 32 bits by a negative count or by 32 and more is
    // undefined; such a layer is on no mask.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// One thing to sort: either the renderer or the canvas is set, the other is null.
struct SortedItem {
    int layer;
    int order;
    float z;
    std::size_t sequence;
    const WorldRenderer* renderer;
    const Canvas* canvas;
};

float OwnAlpha(const GameObject& object, float parentAlpha)
{
    float alpha = parentAlpha;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled())
            continue;
        // A group multiplies what it inherits, or replaces it when it ignores its parents: under
        // 0.5, a group of 0.8 gives 0.4 in the first case and 0.8 in the second.
        alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
    }
    return alpha;
}

void AppendBranch(const GameObject& object, bool root, float parentAlpha, float scaleFactor, DrawList& list)
{
    if (!object.IsActiveSelf() || object.IsDestroyed())
        return;
    // A nested canvas is left out with its whole branch, so it is not drawn as part of the outer
    // one; the root has to be let through, as it carries a canvas itself.
    if (!root && object.GetComponent<Canvas>())
        return;
    float alpha = OwnAlpha(object, parentAlpha);
    if (alpha <= 0)
        return;
    // An object's own graphics come before its children's, so children lie on top, and later
    // siblings on earlier ones.
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsEnabled())
            continue;
        const RectTransform* rect = graphic->GetRectTransform();
        if (!rect)
            continue;
        UiDrawContext context { list, rect->GetLocalToScreen(), alpha, scaleFactor };
        graphic->AppendDraw(context);
    }
    for (const GameObject* child : object.GetChildren())
        AppendBranch(*child, false, alpha, scaleFactor, list);
}

}

void SceneRenderer::AppendCanvas(const Canvas& canvas, DrawList& list)
{
    const GameObject& root = canvas.GetGameObject();
    // Groups above the canvas fade it too.
    float alpha = root.GetParent() ? CanvasGroup::EffectiveAlpha(*root.GetParent()) : 1.0f;
    AppendBranch(root, true, alpha, canvas.GetScaleFactor(), list);
}

void SceneRenderer::CollectFrame(World& world, DrawList& list)
{
    Collect(world, list, { world.GetMainCamera().GetLayerMask(), true });
    if (ILogConsole* console = world.GetPlatform().logConsole)
        console->AppendTo(world, list);
}

void SceneRenderer::Collect(World& world, DrawList& list, const Pass& pass)
{
    // Clearing also resets the clear colour to black, which stays when the world has no camera
    // background.
    list.Clear();
    if (const auto* background = world.FindComponent<CameraBackground>())
        list.clearColor = background->GetColor();

    std::vector<SortedItem> items;
    std::size_t sequence = 0;
    for (const WorldRenderer* renderer : world.FindComponents<WorldRenderer>()) {
        ++sequence;
        if (!renderer->IsActiveAndEnabled() || !OnMask(pass.layerMask, renderer->GetGameObject().GetLayer()))
            continue;
        items.push_back({ renderer->GetSortingLayerIndex(), renderer->GetSortingOrder(),
            renderer->GetTransform().GetPosition().z, sequence, renderer, nullptr });
    }
    for (const Canvas* canvas : Canvas::Ordered(world, Canvas::RenderMode::Camera)) {
        ++sequence;
        if (!OnMask(pass.layerMask, canvas->GetGameObject().GetLayer()))
            continue;
        items.push_back({ SortingLayers::IndexOf(canvas->GetSortingLayerName()), canvas->GetSortingOrder(), 0, sequence,
            nullptr, canvas });
    }
    // Equal layer and order fall back to depth: a larger z is drawn first and so lies underneath,
    // with canvases counted at z 0. The sequence settles full ties, since std::sort alone does not
    // keep equal items in order; renderers were numbered first, so a canvas then covers them.
    std::sort(items.begin(), items.end(), [](const SortedItem& x, const SortedItem& y) {
        if (x.layer != y.layer)
            return x.layer < y.layer;
        if (x.order != y.order)
            return x.order < y.order;
        if (x.z != y.z)
            return x.z > y.z;
        return x.sequence < y.sequence;
    });
    const Camera& camera = world.GetMainCamera();
    const Screen& screen = world.GetScreen();
    for (const SortedItem& item : items) {
        if (item.renderer)
            item.renderer->AppendDraw(list, camera, screen);
        else
            AppendCanvas(*item.canvas, list);
    }
    if (pass.overlays)
        for (const Canvas* canvas : Canvas::Ordered(world, Canvas::RenderMode::Overlay))
            AppendCanvas(*canvas, list);
}

}
