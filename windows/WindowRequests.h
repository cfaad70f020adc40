#pragma once
#include <vector>

namespace Zembra::Main::Windows {

// A window the game's code opens by name, and the scenes it is opened in. Each of those
// scenes' catalogues must hold it; the content check sees to that. Code that opens a
// window in a scene adds its row here.
struct WindowRequest {
    const char* window;
    std::vector<const char*> scenes;
};

const std::vector<WindowRequest>& WindowRequests();

}
