#pragma once
#include "engine/Backend.h"

#include <memory>
#include <string>

namespace Engine {

struct SdlWindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Turnup";
    // Drawn in the middle of the table until scenes draw themselves; empty draws nothing.
    std::string caption = "Turnup";
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// The desktop backend: one resizable window with an SDL renderer. It turns SDL's events
// into engine input (quit, focus, Escape or the phone's back key as Back, the mouse and
// touches as pointer 0), keeps the screen at the renderer's pixel size, and draws the
// table. SDL stays inside this class; its header names no SDL type.
class SdlBackend final : public IBackend {
public:
    // Opens the window; nullptr, with the reason logged, when SDL cannot.
    static std::unique_ptr<SdlBackend> Create(const SdlWindowOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PollInput(std::vector<InputEvent>& events) override;
    void UpdateScreen(Screen& screen) override;
    void Present(World& world) override;

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}
