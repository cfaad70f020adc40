/*
 * Answers the platform's questions from the browser's own objects, through small JavaScript
 * functions that return numbers or fill a text buffer. The services exist only in Emscripten
 * builds, while the reachability mapping sits outside the guard and compiles everywhere.
 */
#include "engine/platform/WebPlatform.h"

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

Reachability ReachabilityOfBrowser(bool onLine, const std::string& connectionType)
{
    // The offline flag wins over any connection type. An online browser that reports no type, or
    // one such as "wifi", counts as a local network.
    if (!onLine || connectionType == "none")
        return Reachability::NotReachable;
    return connectionType == "cellular" ? Reachability::ViaCarrierNetwork : Reachability::ViaLocalNetwork;
}

#ifdef __EMSCRIPTEN__

namespace {

// A short text the page writes into `out` (cut to fit, always terminated).
template <class Writer> std::string ReadText(Writer write)
{
    char text[128] = {};
    // The size includes the terminator, so at most 127 bytes of text arrive.
    write(text, static_cast<int>(sizeof text));
    return text;
}

// clang-format off
EM_JS(void, turnup_browser_language, (char* out, int size), {
    stringToUTF8((typeof navigator !== 'undefined' && navigator.language) || "", out, size);
});

// Only an explicit false means offline; a missing navigator or property counts as online.
EM_JS(int, turnup_browser_online, (), {
    return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0;
});

// Leaves the text empty in browsers without the Network Information API.
EM_JS(void, turnup_browser_connection_type, (char* out, int size), {
    var connection = typeof navigator !== 'undefined' && navigator.connection;
    stringToUTF8((connection && connection.type) || "", out, size);
});

// A null window means the browser refused the tab. Clearing `opener` cuts the new page's link back
// to the game's page, and doing it afterwards keeps the window result usable as the success test.
EM_JS(int, turnup_browser_open, (const char* url), {
    var opened = window.open(UTF8ToString(url), '_blank');
    if (!opened)
        return 0;
    opened.opener = null;
    return 1;
});
// clang-format on

}

std::string WebDeviceLanguage::GetLanguage()
{
    return LanguageNameFromLocale(ReadText(turnup_browser_language));
}

bool WebUrlOpener::Open(const std::string& url)
{
    // Checked before the call because the JavaScript side passes on whatever it receives.
    if (!IsWebAddress(url)) {
        Log::Warning(Str("open URL: refused '", url, "': only http and https addresses are opened"));
        return false;
    }
    if (turnup_browser_open(url.c_str()) == 0) {
        Log::Warning(Str("open URL: the browser did not open a tab for ", url, " (a pop-up blocker?)"));
        return false;
    }
    return true;
}

Reachability WebReachability::GetReachability()
{
    // Both values are read afresh on each call, so a change of connection shows at the next
    // question.
    return ReachabilityOfBrowser(turnup_browser_online() != 0, ReadText(turnup_browser_connection_type));
}

#endif

}
