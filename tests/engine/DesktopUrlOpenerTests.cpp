/*
 * Starts a small script in place of the system's opener and checks what reaches it, which
 * addresses are refused and how a failed start is reported. Openers run as separate processes, so
 * a test waits for them before it looks at the files they leave.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include "engine/Log.h"
#include "tests/engine/helpers/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A stand-in for xdg-open that writes its argument count and each argument on its own
// line, so the test sees exactly what the opener was given.
struct FakeOpenerProgram {
    // Declared first, as the three paths below are built from it.
    TestHelpers::TempFolder folder;
    std::filesystem::path program = folder / "fake-xdg-open";
    std::filesystem::path record = folder / "record.txt";
    std::filesystem::path marker = folder / "shell-ran";

    FakeOpenerProgram()
    {
        std::ofstream script(program);
        script << "#!/bin/sh\n"
               << "{ echo \"$#\"; for arg in \"$@\"; do printf '%s\\n' \"$arg\"; done; } > '" << record.string()
               << "'\n";
        // Closing writes out the buffered text; Linux also refuses to run a file that is still
        // open for writing.
        script.close();
        // A new file has no execute permission by default.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    std::string Recorded() const
    {
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(DesktopUrlOpener, PassesTheAddressAsOneArgument)
{
    FakeOpenerProgram fake;
    Engine::DesktopUrlOpener opener(fake.program.string());
    // A shell would split this at the & and ; and run the parts in $( ) and backquotes, creating
    // the marker file. Passed on unchanged, it stays one argument.
    std::string url = "https://turnup.example/terms?a=1&b=$(touch%20" + fake.marker.string() + ")';x=`id`";

    ASSERT_TRUE(opener.Open(url));
    opener.WaitForOpeners();
    EXPECT_EQ(fake.Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(fake.marker)) << "no shell may interpret the address";
}

TEST(DesktopUrlOpener, RefusesOtherSchemesWithoutStartingAnything)
{
    FakeOpenerProgram fake;
    Engine::DesktopUrlOpener opener(fake.program.string());
    Engine::LogCapture log;
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("--help"));
    opener.WaitForOpeners();
    // The script writes the record whenever it runs, so a missing record means it was not started.
    EXPECT_FALSE(std::filesystem::exists(fake.record));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "only http and https addresses are opened"), 2);
}

TEST(DesktopUrlOpener, AMissingOpenerIsReported)
{
    TestHelpers::TempFolder folder;
    Engine::DesktopUrlOpener opener((folder / "no-such-opener").string());
    Engine::LogCapture log;
    // The scheme is accepted here, so the false comes from the program that is not there.
    EXPECT_FALSE(opener.Open("https://turnup.example"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "could not start"), 1);
}

}
