/*
 * Opens a web address by starting a helper program directly, without a shell, with the address as
 * its only argument. Open does not wait for the helper, so true means it started, not that a page
 * appeared. Its pid stays in _children until Reap, run by the next Open and the destructor, or
 * WaitForOpeners collects its exit status.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include "engine/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine {

DesktopUrlOpener::DesktopUrlOpener(std::string program)
    : _program(std::move(program))
{
}

DesktopUrlOpener::~DesktopUrlOpener()
{
    Reap();
}

bool DesktopUrlOpener::Open(const std::string& url)
{
    Reap();
    if (!IsWebAddress(url)) {
        Log::Warning(Str("open URL: refused '", url, "': only http and https addresses are opened"));
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Keeps the game's other open descriptors out of the child; standard output and error stay
    // shared.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Blocked and ignored signals would carry over into the new program, so it starts with none
    // blocked and default handling.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaultSignals;
    sigfillset(&defaultSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    // Its own process group: a Ctrl+C meant for the game does not reach the browser.
    posix_spawnattr_setpgroup(&attributes, 0);
    // The attributes set above take effect only through these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string program = _program;
    std::string argument = url;
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t pid = 0;
    // The error comes back as the return value, not through errno.
    int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning(Str("open URL: could not start '", _program, "' (", std::strerror(error),
            "); install xdg-utils to open web pages"));
        return false;
    }
    _children.push_back(pid);
    return true;
}

void DesktopUrlOpener::Reap()
{
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running, so the pid is kept. ECHILD means there is no such
        // child left to collect, so it is dropped too.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

void DesktopUrlOpener::WaitForOpeners()
{
    for (pid_t pid : _children) {
        int status = 0;
        // A signal can interrupt the wait, which is then resumed.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }
    _children.clear();
}

}
