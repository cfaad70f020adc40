#pragma once
#include <any>
#include <functional>

namespace Zembra::Main::Windows {

// A window request's data and callbacks. Made by the caller and owned by the window once
// passed; callers learn the outcome only through these callbacks.
class Options {
public:
    Options() = default;
    explicit Options(std::any data)
        : _data(std::move(data))
    {
    }

    // The window-specific data record, handed to the window's Initialize; each window
    // type reads it as its own Data record (std::any_cast).
    const std::any& Data() const { return _data; }
    void SetData(std::any data) { _data = std::move(data); }

    // Runs after the window has closed, whatever the reason.
    std::function<void()> ExecuteOnClosedWindow;
    // Runs when the window is closed through submit.
    std::function<void()> ExecuteOnSubmitActionWindow;
    // Runs when the window is closed through cancel, the back key or a click on the overlay.
    std::function<void()> ExecuteOnCancelActionWindow;

private:
    std::any _data;
};

}
