#pragma once
#include "engine/Math.h"

#include <cmath>

namespace Engine {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Widgets chain them from
// their own rectangle up to the screen.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate, then rotate (degrees, counter-clockwise), then scale: the local placement
    // of a child in its parent.
    static Affine2D Place(Vector2 position, float degrees, Vector2 scale)
    {
        float radians = degrees * 3.14159265358979f / 180.0f;
        float cosine = std::cos(radians), sine = std::sin(radians);
        return { cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y };
    }
    // This map applied after `inner`.
    Affine2D Then(const Affine2D& inner) const
    {
        return { a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty };
    }
    Vector2 Apply(Vector2 p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    // Only the linear part: directions and sizes.
    Vector2 ApplyVector(Vector2 v) const { return { a * v.x + c * v.y, b * v.x + d * v.y }; }
    float Determinant() const { return a * d - b * c; }
    // The inverse, or nothing usable (a collapsed map sends everything to the origin).
    Affine2D Inverse() const
    {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f)
            return { 0, 0, 0, 0, 0, 0 };
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return { ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty) };
    }
};

}
