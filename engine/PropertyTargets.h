#pragma once
#include "engine/Color.h"

#include <string>

namespace Engine {

// What tweens and animation clips drive beyond the Transform. A component implements the
// ones it has (an image its colour and opacity, a group its opacity, a sprite renderer its
// sprite); tweens take the target directly and the animator finds them on the animated
// object or a child path with GetComponent<IColorTarget>() and the like.

class IColorTarget {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;

protected:
    ~IColorTarget() = default;
};

// Opacity 0..1. For a component that also has a colour this is the colour's alpha; for a
// group it multiplies everything beneath.
class IOpacityTarget {
public:
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

protected:
    ~IOpacityTarget() = default;
};

// Shows the sprite of that name; an unknown name is the implementer's to report (once)
// and draw as its placeholder.
class ISpriteTarget {
public:
    virtual const std::string& GetSpriteName() const = 0;
    virtual void SetSpriteName(const std::string& name) = 0;

protected:
    ~ISpriteTarget() = default;
};

}
