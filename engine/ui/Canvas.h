#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Affine2D.h"

#include <string>
#include <vector>

namespace Engine {

class World;

// The root of an interface: covers the screen, sizes itself by the CanvasScaler on the
// same object (one canvas unit per pixel without one), and draws its widgets in tree order,
// later siblings in front. An Overlay canvas draws after the world, in front of everything
// and outside camera snapshots; a Camera canvas is drawn by the main camera, sorted among
// the sprites by its sorting layer and order and left out when its object's layer is
// masked (so the blurred snapshot behind a window can show the scene's interface).
class Canvas : public Component {
public:
    enum class RenderMode { Overlay, Camera };

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // Among canvases of one kind, higher orders draw in front (and take pointers first).
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Camera canvases only.
    const std::string& GetSortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name) { _sortingLayer = std::move(name); }

    // Screen pixels per canvas unit.
    float GetScaleFactor() const;
    // The screen in canvas units.
    Vector2 GetSize() const;
    // Canvas space (origin at the screen's centre, y up) to screen pixels.
    Affine2D GetCanvasToScreen() const;
    Vector2 ScreenToCanvas(Vector2 screen) const;

    // The world's active canvases, back to front: by sorting order, then creation.
    static std::vector<Canvas*> Ordered(const World& world, RenderMode mode);

protected:
    void Created() override;

private:
    RenderMode _renderMode = RenderMode::Overlay;
    int _sortingOrder = 0;
    std::string _sortingLayer = "Default";
};

}
