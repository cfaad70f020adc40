#pragma once

namespace Zembra::Main::Windows {

// What happens to a window when a newer one covers it.
enum class OverlapWindowType {
    Hide = 0, // switched off, and shown again with its animation when uncovered
    Blackout = 1, // stays visible behind the overlay
};

// Where the overlay's tint behind a window comes from.
enum class WindowBlackoutType {
    Default = 0, // CommonInterfaceSettings.DefaultBlackoutColor
    Custom = 1, // the window's own colour
};

// Blur behind a window.
enum class WindowBlurType {
    Default = 0, // follows CommonInterfaceSettings.BlurEnabled
    Enabled = 1,
    Disabled = 2,
};

// Whether the window animation shrinks a window on screens longer than the reference shape.
enum class WindowResolutionAdaptationType { Disabled = 0, Stretch = 1 };

// How a window shows and closes.
enum class WindowAnimationType { Empty = 0, ScaleXY = 1 };

}
