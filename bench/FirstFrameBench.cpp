// Process start to first frame of the game next to a bare SDL program that opens the same
// window and presents one frame (bench/programs/BareFirstFrame.cpp). Both run as a new
// player would start them: a fresh save folder, the offscreen video driver with the
// software renderer, and the machine's default audio, whatever it finds (on a machine
// without sound, ALSA probing for a card). They run in turns, since the machine is noisy,
// and the medians are compared. The goal is at most 1.6 times the bare program's time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int Pairs = 15;

// A folder of the run's own, removed at the end.
struct Scratch {
    fs::path path;
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "turnup-first-frame-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::vector<std::string> Environment(const fs::path& runtime, const fs::path& data)
{
    const char* dropped[] = { "SDL_AUDIODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER",
        "SDL_FRAMEBUFFER_ACCELERATION", "XDG_RUNTIME_DIR", "XDG_DATA_HOME" };
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        std::string variable = *entry;
        std::string name = variable.substr(0, variable.find('='));
        if (std::none_of(std::begin(dropped), std::end(dropped), [&](const char* d) { return name == d; }))
            variables.push_back(variable);
    }
    variables.push_back("SDL_VIDEODRIVER=offscreen");
    variables.push_back("SDL_RENDER_DRIVER=software");
    variables.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
    variables.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    variables.push_back("XDG_DATA_HOME=" + data.string());
    return variables;
}

// Milliseconds from just before the start to the first frame the program reports.
std::optional<double> FirstFrameMs(const std::vector<std::string>& command, const fs::path& runtime)
{
    Scratch data;
    std::vector<std::string> variables = Environment(runtime, data.path);
    std::vector<char*> argv, envp;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string output;
    char buffer[512];
    for (ssize_t got; spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    auto found = output.find("first-frame-ns ");
    if (found == std::string::npos)
        return std::nullopt;
    long long shown = std::atoll(output.c_str() + found + std::strlen("first-frame-ns "));
    auto startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    return static_cast<double>(shown - startNs) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_FirstFrameOverBareProgram(benchmark::State& state)
{
    if (std::strlen(TURNUP_GAME_PROGRAM) == 0) {
        state.SkipWithError("built without the game program");
        return;
    }
    Scratch runtime;
    const std::vector<std::string> game { TURNUP_GAME_PROGRAM, "--frames", "1", "--timing" };
    const std::vector<std::string> bare { TURNUP_BARE_PROGRAM };
    std::vector<double> gameMs, bareMs;
    for (auto _ : state) {
        auto bareTime = FirstFrameMs(bare, runtime.path);
        auto gameTime = FirstFrameMs(game, runtime.path);
        if (!bareTime || !gameTime) {
            state.SkipWithError(!bareTime ? "the bare program failed" : "the game failed");
            return;
        }
        bareMs.push_back(*bareTime);
        gameMs.push_back(*gameTime);
    }
    state.counters["game_ms"] = Median(gameMs);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["ratio"] = Median(bareMs) > 0 ? Median(gameMs) / Median(bareMs) : 0;
}
BENCHMARK(BM_FirstFrameOverBareProgram)->Iterations(Pairs)->Unit(benchmark::kMillisecond);

}
