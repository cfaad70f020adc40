#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// A rectangle in the world for tap tests on scene objects (cards): `size` world units
// around `offset` from the object, turned and scaled with it.
class BoxCollider2D : public Component {
public:
    Vector2 GetSize() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    Vector2 GetOffset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    // Whether the world point lies inside (edges included); never while disabled or hidden.
    bool OverlapPoint(Vector2 world) const;

private:
    Vector2 _size { 1, 1 };
    Vector2 _offset;
};

}
