#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Every line goes to every sink, and to stderr unless a quiet sink
// is present (a LogCapture in a test keeps expected warnings off the output).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    enum class Echo { Keep, Silence };
    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink, Echo echo = Echo::Keep);
    static void RemoveSink(int id);
};

// Builds a line from pieces: Engine::Str("file ", name, ": field ", key, " expected a number").
template <class... Parts> std::string Str(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Collects log lines while alive and, unless told to keep the echo, keeps them off stderr.
class LogCapture {
public:
    explicit LogCapture(Log::Echo echo = Log::Echo::Silence);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return _lines; }
    // Lines of the level that contain the fragment.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    int _sink = 0;
};

}
