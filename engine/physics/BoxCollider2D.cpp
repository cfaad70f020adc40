/*
 * Carries the world point into the object's own space, where a turned or scaled box needs only an
 * axis-aligned comparison.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/Transform.h"
#include "engine/ui/Affine2D.h"

#include <cmath>

namespace Engine {

bool BoxCollider2D::OverlapPoint(Vector2 world) const
{
    if (!IsActiveAndEnabled())
        return false;
    const Transform& transform = GetTransform();
    Vector3 scale = transform.GetLossyScale();
    Affine2D toWorld = Affine2D::Place(transform.GetPosition().XY(), transform.GetRotation(), scale.XY());
    // A zero scale on either axis leaves no inverse, so a flattened box contains no point.
    if (std::fabs(toWorld.Determinant()) < 1e-12f)
        return false;
    Vector2 local = toWorld.Inverse().Apply(world) - _offset;
    return std::fabs(local.x) <= _size.x / 2 && std::fabs(local.y) <= _size.y / 2;
}

}
