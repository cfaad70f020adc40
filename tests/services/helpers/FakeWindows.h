#pragma once
#include "core/windows/IWindowsManager.h"

#include <string>
#include <vector>

namespace TestHelpers {

// Records the windows asked for and lets the test end them as a player would. Published as
// the manager while it lives.
class FakeWindows final : public Zembra::Main::Windows::IWindowsManager {
public:
    struct Request {
        std::string name;
        Zembra::Main::Windows::Options options;
    };

    FakeWindows() { SetInstance(this); }
    ~FakeWindows() override { SetInstance(nullptr); }

    bool HasActiveWindows() const override { return !requests.empty(); }
    std::string NameShowedWindow() const override { return requests.empty() ? std::string() : requests.back().name; }
    bool ShowWindow(const std::string& windowName, Zembra::Main::Windows::Options windowOptions, float, bool) override
    {
        if (refuse)
            return false;
        requests.push_back({ windowName, std::move(windowOptions) });
        return true;
    }

    // The top window closes through submit (submit first, then closed), or just closes.
    void Submit() { Close(true); }
    void Close(bool submit = false)
    {
        Request request = std::move(requests.back());
        requests.pop_back();
        if (submit && request.options.ExecuteOnSubmitActionWindow)
            request.options.ExecuteOnSubmitActionWindow();
        if (request.options.ExecuteOnClosedWindow)
            request.options.ExecuteOnClosedWindow();
    }

    std::vector<Request> requests;
    // Refuses every request, as a scene whose catalogue lacks the window does.
    bool refuse = false;
};

}
