/*
 * Assembles common UI objects in code: each function makes a game object, adds its components and
 * returns the part a caller is likely to configure further. Images and texts both start from
 * CreateElement, which gives them their RectTransform and size before the graphic is added.
 */
#include "engine/ui/Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine::Widgets {

GameObject& CreateCanvas(World& world, std::string name, int sortingOrder, float matchWidthOrHeight)
{
    GameObject& object = world.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetMatchWidthOrHeight(matchWidthOrHeight);
    object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
    return object;
}

GameObject& CreateElement(GameObject& parent, std::string name, Vector2 size)
{
    GameObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().SetSizeDelta(size);
    return object;
}

Image& CreateImage(GameObject& parent, std::string name, const std::string& sprite, Vector2 size)
{
    GameObject& object = CreateElement(parent, std::move(name), size);
    auto& image = object.AddComponent<Image>();
    image.SetSpriteName(sprite);
    // Borders can be asked for only once the sprite name is set. When no sprite is found, the
    // image keeps its default type.
    if (const SpriteInfo* info = image.GetSprite(); info && info->HasBorder())
        image.SetType(Image::Type::Sliced);
    return image;
}

Text& CreateText(GameObject& parent, std::string name, const std::string& content, float fontSize, Vector2 size)
{
    GameObject& object = CreateElement(parent, std::move(name), size);
    auto& text = object.AddComponent<Text>();
    text.SetText(content);
    text.SetFontSize(fontSize);
    text.SetAlignment(TextAnchor::MiddleCenter);
    // Keeps the text from taking taps meant for the graphic it lies on.
    text.SetRaycastTarget(false);
    return text;
}

}
