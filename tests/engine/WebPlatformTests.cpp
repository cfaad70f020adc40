/*
 * Checks, row by row, how the browser's online flag and connection type are turned into one
 * reachability value, with no browser involved.
 */
#include "engine/platform/WebPlatform.h"

#include <gtest/gtest.h>

namespace {

struct BrowserCase {
    const char* name;
    bool onLine;
    const char* connectionType;
    Engine::Reachability expected;
};

constexpr BrowserCase BrowserCases[] = {
    { "offline, whatever the type says", false, "wifi", Engine::Reachability::NotReachable },
    { "online but no connection", true, "none", Engine::Reachability::NotReachable },
    { "mobile data", true, "cellular", Engine::Reachability::ViaCarrierNetwork },
    { "wifi", true, "wifi", Engine::Reachability::ViaLocalNetwork },
    // Most desktop browsers offer no connection type at all.
    { "online, type unknown", true, "", Engine::Reachability::ViaLocalNetwork },
};

TEST(WebPlatform, ReachabilityFromWhatTheBrowserReports)
{
    for (const BrowserCase& c : BrowserCases) {
        SCOPED_TRACE(c.name);
        // Neither value is enough alone: a false flag overrules a good type, and the type "none"
        // overrules a true flag.
        EXPECT_EQ(Engine::ReachabilityOfBrowser(c.onLine, c.connectionType), c.expected);
    }
}

}
