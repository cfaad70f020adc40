#pragma once
#include "engine/Math.h"

#include <string>

namespace Engine {

class GameObject;
class World;
class Image;
class Text;

// Shorthands for building interfaces in code (scenes, templates, tests).
namespace Widgets {
// A root object with a RectTransform, an overlay Canvas and a CanvasScaler for the portrait
// reference resolution, matching the width (0) or the height (1) or between.
GameObject& CreateCanvas(World& world, std::string name, int sortingOrder = 0, float matchWidthOrHeight = 0.5f);
// A child with a RectTransform pinned at the parent's centre.
GameObject& CreateElement(GameObject& parent, std::string name, Vector2 size = { 100, 100 });
// A child showing the sprite (nine-sliced when the art has borders).
Image& CreateImage(GameObject& parent, std::string name, const std::string& sprite, Vector2 size);
// A child text that fills `size`, centred.
Text& CreateText(GameObject& parent, std::string name, const std::string& text, float fontSize, Vector2 size);
}

}
