#pragma once
#include "engine/Math.h"

namespace Engine {

class GameObject;

// Where a scene object sits relative to its parent: position, rotation about z (degrees,
// counter-clockwise) and scale. World values compose the chain of parents, scale first,
// then rotation, then position; z adds up and only orders drawing.
class Transform {
public:
    explicit Transform(const GameObject& owner)
        : _owner(owner)
    {
    }

    Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }
    float GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }

    Vector3 GetPosition() const { return TransformPoint({}); }
    // Moves the object so that its world position is `position`, whatever its parents.
    void SetPosition(Vector3 position);
    // The product of the scales up the chain (exact while no parent is rotated against a
    // non-uniform scale).
    Vector3 GetLossyScale() const;
    float GetRotation() const;

    // A point in this object's space, in world space.
    Vector3 TransformPoint(Vector3 local) const;
    // A world point in this object's space; a collapsed (zero) scale maps everything to 0.
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
        Affine Then(const Affine& inner) const;
        Vector3 Apply(Vector3 p) const;
    };
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    const Transform* ParentTransform() const;

    const GameObject& _owner;
    Vector3 _localPosition;
    Vector3 _localScale { 1, 1, 1 };
    float _localRotation = 0;
};

}
