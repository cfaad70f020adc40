#pragma once
#include <string_view>

// The tier for programmer mistakes (a tween configured after its end, a second core, a frame
// run from inside a frame, ...), apart from bad content and data, which stay warnings.
//
// TURNUP_MISUSE(message) marks the spot where such a mistake was found; the code after it
// recovers as it would in a shipped game. Test and sanitizer builds (TURNUP_STRICT_ASSERTS)
// stop there with the message, so the mistake cannot pass unnoticed; other builds log the
// message as an error once per spot and go on.
//
//     if (state->nested) {
//         TURNUP_MISUSE("Tween::Complete: the tween belongs to a sequence; complete the sequence instead");
//         return;
//     }
namespace Engine::Detail {
// Writes "misuse: <message> (<file>:<line>)" to stderr and aborts.
[[noreturn]] void StopOnMisuse(std::string_view message, const char* file, int line);
// Logs the message as an error unless `logged` says this spot has logged it already.
void LogMisuseOnce(bool& logged, std::string_view message, const char* file, int line);
}

#if defined(TURNUP_STRICT_ASSERTS) && TURNUP_STRICT_ASSERTS
#define TURNUP_MISUSE(message) ::Engine::Detail::StopOnMisuse((message), __FILE__, __LINE__)
#else
#define TURNUP_MISUSE(message)                                                                                         \
    do {                                                                                                               \
        static bool turnupMisuseLogged = false;                                                                        \
        ::Engine::Detail::LogMisuseOnce(turnupMisuseLogged, (message), __FILE__, __LINE__);                            \
    } while (false)
#endif
