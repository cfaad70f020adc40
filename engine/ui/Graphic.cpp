/*
 * Looks up a widget's rectangle on its own object at each call, caching nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const
{
    return GetGameObject().GetComponent<RectTransform>();
}

}
