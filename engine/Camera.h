#pragma once
#include "engine/Math.h"

#include <cstdint>

namespace Engine {

class Screen;

// The main orthographic camera. It looks at Position and shows 2 × OrthographicSize
// world units from the bottom to the top of the screen; the width follows the screen's
// aspect. World y grows upwards, screen y downwards (see Screen).
class Camera {
public:
    explicit Camera(const Screen& screen)
        : _screen(screen)
    {
    }

    // Half the visible height in world units; the design screen of 5.6 × 10 units needs 5.
    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    Vector2 GetPosition() const { return _position; }
    void SetPosition(Vector2 position) { _position = position; }

    // Screen width over height.
    float GetAspect() const;
    // The visible world size (width, height).
    Vector2 GetWorldSize() const;
    float GetPixelsPerUnit() const;

    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 WorldToScreen(Vector3 world) const { return WorldToScreen(world.XY()); }
    Vector2 ScreenToWorld(Vector2 screen) const;

    // Bit n set: objects on layer n are drawn. Layers run from 0 to 31.
    std::uint32_t GetLayerMask() const { return _layerMask; }
    void SetLayerMask(std::uint32_t mask) { _layerMask = mask; }
    bool Sees(int layer) const;

private:
    const Screen& _screen;
    float _orthographicSize = 5;
    Vector2 _position;
    std::uint32_t _layerMask = 0xffffffffu;
};

}
