#include "engine/Assert.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::Detail {

void StopOnMisuse(std::string_view message, const char* file, int line)
{
    // Straight to stderr: the log's sinks may be the very thing in a broken state.
    std::fprintf(stderr, "misuse: %.*s (%s:%d)\n", static_cast<int>(message.size()), message.data(), file, line);
    std::fflush(stderr);
    std::abort();
}

void LogMisuseOnce(bool& logged, std::string_view message, const char* file, int line)
{
    if (logged)
        return;
    logged = true;
    Log::Error(Str("misuse: ", message, " (", file, ":", line, "); further ones here are not logged"));
}

}
