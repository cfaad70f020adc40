#pragma once
#include "engine/Event.h"
#include "engine/Math.h"

namespace Engine {

// Distances in pixels from each screen edge to the safe area (notches, rounded corners,
// system bars).
struct SafeAreaInsets {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

// The drawable surface in pixels. Screen coordinates start at the top-left corner and
// grow right and down. The desktop backend keeps it in step with the window; tests set it.
class Screen {
public:
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    // Sizes below one pixel are raised to one, so aspect ratios stay defined.
    void SetSize(int width, int height);

    const SafeAreaInsets& GetSafeAreaInsets() const { return _insets; }
    void SetSafeAreaInsets(const SafeAreaInsets& insets);
    // The part of the screen clear of the insets, in screen coordinates.
    Rect GetSafeArea() const;

    // True in a frame that is about to lay out a new scene. Scenes lay themselves out once,
    // so a surface that can change shape (the desktop window) takes a new shape only then
    // and otherwise keeps the one the scene was laid out for, scaled.
    bool IsShapeOpen() const { return _shapeOpen; }
    void SetShapeOpen(bool open) { _shapeOpen = open; }

    bool IsPortrait() const { return _width < _height; }
    bool IsLandscape() const { return _height < _width; }

    // Raised after the size or the safe area changed.
    Event<> OnChanged;

private:
    int _width = 1080;
    int _height = 1920;
    SafeAreaInsets _insets;
    bool _shapeOpen = false;
};

}
