/*
 * Works out an object's place in the world by walking up its parents on every call. Nothing is
 * cached, so a local change shows at once in later reads, its descendants' included. A world
 * matrix is the parent's world matrix combined with the local one; points go out through it and
 * come back through its inverse.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <cmath>
#include <numbers>

namespace Engine {

// Combines two maps so that `inner` is applied first and this one second; swapping them gives a
// different result.
Transform::Affine Transform::Affine::Then(const Affine& inner) const
{
    Affine out;
    out.a = a * inner.a + c * inner.b;
    out.b = b * inner.a + d * inner.b;
    out.c = a * inner.c + c * inner.d;
    out.d = b * inner.c + d * inner.d;
    out.tx = a * inner.tx + c * inner.ty + tx;
    out.ty = b * inner.tx + d * inner.ty + ty;
    out.tz = inner.tz + tz;
    return out;
}

Vector3 Transform::Affine::Apply(Vector3 p) const
{
    return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz };
}

const Transform* Transform::ParentTransform() const
{
    const GameObject* parent = _owner.GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

Transform::Affine Transform::LocalMatrix() const
{
    // std::cos and std::sin take radians. A rotation of 90 with scale (2, 1) gives a, b, c, d of
    // about 0, 2, -1, 0, so (1, 0) lands at (0, 2) before the position is added.
    float radians = _localRotation * std::numbers::pi_v<float> / 180.0f;
    float cos = std::cos(radians);
    float sin = std::sin(radians);
    Affine m;
    m.a = cos * _localScale.x;
    m.b = sin * _localScale.x;
    m.c = -sin * _localScale.y;
    m.d = cos * _localScale.y;
    m.tx = _localPosition.x;
    m.ty = _localPosition.y;
    m.tz = _localPosition.z;
    return m;
}

Transform::Affine Transform::WorldMatrix() const
{
    const Transform* parent = ParentTransform();
    return parent ? parent->WorldMatrix().Then(LocalMatrix()) : LocalMatrix();
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    return WorldMatrix().Apply(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    Affine m = WorldMatrix();
    float det = m.a * m.d - m.b * m.c;
    // A flattened x or y scale would otherwise divide by zero. A scale of 0.001 on both axes gives
    // about 1e-6 and still inverts.
    if (std::abs(det) < 1e-12f)
        return {};
    float x = world.x - m.tx;
    float y = world.y - m.ty;
    return { (m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - m.tz };
}

void Transform::SetPosition(Vector3 position)
{
    const Transform* parent = ParentTransform();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
}

Vector3 Transform::GetLossyScale() const
{
    const Transform* parent = ParentTransform();
    if (!parent)
        return _localScale;
    Vector3 outer = parent->GetLossyScale();
    return { outer.x * _localScale.x, outer.y * _localScale.y, outer.z * _localScale.z };
}

float Transform::GetRotation() const
{
    const Transform* parent = ParentTransform();
    return parent ? parent->GetRotation() + _localRotation : _localRotation;
}

}
