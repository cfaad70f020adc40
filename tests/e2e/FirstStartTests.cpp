// The game program's first start as a new player on this machine would make it: offscreen
// video, the machine's default audio (on a machine without sound, ALSA finding no card),
// the configuration as shipped. What it writes to stderr is what the game means to write,
// and nothing of the libraries below it.
#include "tests/engine/helpers/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every line the game writes to stderr at a first start, on machines with and without sound.
const std::vector<std::regex> MeantLines {
    std::regex(R"(warning: audio: no sound device \(.*\); the game runs silently)"),
    std::regex(R"(warning: audio: no sound device could be opened \(.*\); the game runs silently)"),
    std::regex(R"(warning: Connection with server disabled!)"),
};

TEST(FirstStart, WritesOnlyTheGamesOwnLinesToStderr)
{
    const fs::path program = fs::path(TURNUP_BINARY_DIR) / "turnup";
    ASSERT_TRUE(fs::exists(program)) << program;
    TestHelpers::TempFolder folder;
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "runtime");
    // The sanitizers' own report of the libraries' leaks at exit is not the game's output.
    const std::string command = "env -u SDL_AUDIODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u SDL_RENDER_DRIVER"
                                " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME="
        + (folder / "data").string() + " XDG_RUNTIME_DIR=" + (folder / "runtime").string() + " " + program.string()
        + " --frames 300 >/dev/null 2>" + (folder / "stderr.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream errors(folder / "stderr.txt");
    int lines = 0;
    for (std::string line; std::getline(errors, line); ++lines) {
        bool meant = false;
        for (const std::regex& pattern : MeantLines)
            meant = meant || std::regex_match(line, pattern);
        EXPECT_TRUE(meant) << "stderr line " << lines + 1 << ": " << line;
    }
    // The start went far enough to save: the scene change after the logo flushes.
    EXPECT_TRUE(fs::exists(folder / "data" / "turnup" / "save.db"));
}

}
