#pragma once

namespace Engine {

// A point or size in two dimensions (world units or pixels, as the caller says).
struct Vector2 {
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return { a.x + b.x, a.y + b.y }; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return { a.x - b.x, a.y - b.y }; }
    friend Vector2 operator*(Vector2 a, float k) { return { a.x * k, a.y * k }; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

// Positions and scales of scene objects; z orders sprites and is not projected.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vector2 XY() const { return { x, y }; }
    friend Vector3 operator+(Vector3 a, Vector3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend Vector3 operator*(Vector3 a, float k) { return { a.x * k, a.y * k, a.z * k }; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
};

// An axis-aligned rectangle: x, y is the corner with the smallest coordinates.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

}
