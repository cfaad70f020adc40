#pragma once
#include "engine/Backend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct SdlWindowOptions {
    // A phone-like portrait window (9:16) in window points; high-DPI screens get more pixels.
    int width = 540;
    int height = 960;
    std::string title = "Turnup";
    // Waits for the display between frames (off for benchmarks and screenshots).
    bool vsync = true;
    // The smallest the player can make it; 0 for none.
    int minimumWidth = 360;
    int minimumHeight = 640;
};

// The pixels of one drawn frame, 0xAARRGGBB, rows top to bottom.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t At(int x, int y) const
    {
        return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The desktop backend: one resizable window with an SDL renderer (hardware where present,
// software otherwise; SDL_RENDER_DRIVER picks one, SDL_VIDEODRIVER=offscreen needs no
// display). It turns SDL's events into engine input (quit, focus, Escape or the phone's
// back key as Back, the mouse and touches as pointer 0), draws the world's draw list
// (images from the art catalogue, text through SDL_ttf) and serves off-screen targets with
// the blur filter. While it lives its fonts measure text layouts and it is the render device.
// SDL stays inside; its header names no SDL type.
//
// The game is a phone's portrait screen, so the window shows it as one: the game area is
// the largest rectangle of a shape between 9:16 and 9:21 that fits the window, centred,
// with a border around it, and the screen is that area. The shape is the window's own when
// it lies in that range and the nearest bound otherwise; it is chosen when a scene loads
// and kept until the next, since scenes lay themselves out once: a resize meanwhile scales
// the game uniformly.
class SdlBackend final : public IBackend {
public:
    // For tests, tools and benchmarks: the offscreen video driver with the software renderer
    // and no framebuffer upload (pixel-stable, no display needed), the dummy sound driver,
    // no X display, and a runtime folder of the process's own. Call before SDL starts.
    static void UseOffscreenDrivers();
    // Opens the window; nullptr, with the reason logged, when SDL cannot.
    static std::unique_ptr<SdlBackend> Create(const SdlWindowOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PollInput(std::vector<InputEvent>& events) override;
    void UpdateScreen(Screen& screen) override;
    void Present(World& world) override;
    IRenderDevice* GetRenderDevice() override;
    ITextMeasurer* GetTextMeasurer() override;

    // Draws the world as a frame would, without showing it, and returns the pixels.
    std::optional<FramePixels> CaptureFrame(World& world);
    // The same, written as a PNG; false (logged) when it cannot be written.
    bool SaveScreenshot(World& world, const std::string& path);
    // The game area in the window's pixels (see the class comment).
    Rect GetGameArea() const;
    // Sets the window's size in window points, as the player's resizing would.
    void ResizeWindow(int width, int height);
    // Shows the image as the window's icon; false (logged) when it cannot be loaded.
    bool SetWindowIcon(const std::string& path);
    // The name of the SDL renderer in use ("software", "opengl", ...).
    std::string GetRendererName() const;
    int GetPresentedFrames() const;

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// Writes pixels as a PNG; false (logged) when it cannot.
bool SavePng(const FramePixels& pixels, const std::string& path);

}
