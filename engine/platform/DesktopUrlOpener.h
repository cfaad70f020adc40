#pragma once
#include "engine/platform/Platform.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace Engine {

// Opens http and https addresses with the desktop's opener program (xdg-open). The
// address is handed over as the program's one argument through posix_spawnp, never
// through a shell, so no character of it is interpreted. The opener runs in its own
// process group with stdin from /dev/null and none of the game's other files open.
class DesktopUrlOpener final : public IUrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool Open(const std::string& url) override;
    // Blocks until every opener started so far has exited (tests, shutdown).
    void WaitForOpeners();

private:
    // Collects openers that have exited, so none lingers as a zombie.
    void Reap();

    std::string _program;
    std::vector<pid_t> _children;
};

}
