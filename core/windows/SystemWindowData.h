#pragma once
#include <functional>
#include <string>

namespace Zembra::Main::Windows {

// What the system message window "SystemWindow" is opened with: the message type, which
// picks its texts ("str_system_window_<type>" and "..._button"), and whether it blocks. A
// blocking window's button runs OnClick and the window stays. Models below the window
// system open it with this record.
struct SystemWindowData {
    std::string Type;
    bool IsBlockWindow = false;
    std::function<void()> OnClick;
};

}
