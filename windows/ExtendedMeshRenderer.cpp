/*
 * Copies the configured sorting layer and order to the object's world renderer at start, doing
 * nothing when there is none.
 */
#include "windows/ExtendedMeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Zembra::Main::Windows {

void ExtendedMeshRenderer::Start()
{
    Engine::WorldRenderer* renderer = GetGameObject().GetComponent<Engine::WorldRenderer>();
    if (!renderer)
        return;
    renderer->SetSortingLayerName(sortingLayerName);
    renderer->SetSortingOrder(sortingOrder);
}

}
