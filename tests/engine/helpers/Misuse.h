#pragma once
#include "engine/Assert.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

// Expects `statement` to be a programmer mistake whose message contains `fragment` (plain
// text, no regular-expression signs): a death with the message in builds where mistakes
// stop (TURNUP_STRICT_ASSERTS), one logged error elsewhere. Where mistakes only log, each
// spot logs once per process, so a second test of the same spot sees no line.
#if defined(TURNUP_STRICT_ASSERTS) && TURNUP_STRICT_ASSERTS
#define EXPECT_MISUSE(statement, fragment)                                                                             \
    do {                                                                                                               \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                                \
        EXPECT_DEATH(statement, fragment);                                                                             \
    } while (false)
#else
#define EXPECT_MISUSE(statement, fragment)                                                                             \
    do {                                                                                                               \
        ::Engine::LogCapture misuseLog;                                                                                \
        statement;                                                                                                     \
        EXPECT_TRUE(misuseLog.Contains(fragment)) << "expected the misuse: " << (fragment);                            \
    } while (false)
#endif
