/*
 * Sends each log line to the registered sinks and then, unless one of them asks for silence, to
 * the console. The sink list, its mutex and the id counter are function-local statics, built on
 * first use, so other static objects can log during start-up. A LogCapture is one more sink,
 * storing copies of the lines until its destructor removes it.
 */
#include "engine/Log.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace Engine {

namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
    Log::Echo echo;
};

// Sinks may be added from a test thread and the console queue reads on another,
// so the list is guarded; sinks themselves are called outside the lock.
std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<SinkEntry>& Sinks()
{
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int& NextId()
{
    static int next = 1;
    return next;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

}

void Log::Write(LogLevel level, std::string_view text)
{
    // Calling the sinks from a copy lets a sink log, add or remove sinks itself without
    // deadlocking on the mutex; such changes count from the next Write.
    std::vector<SinkEntry> sinks;
    {
        std::lock_guard lock(SinkMutex());
        sinks = Sinks();
    }
    bool echo = true;
    for (const auto& entry : sinks) {
        entry.sink(level, text);
        if (entry.echo == Echo::Silence)
            echo = false;
    }
    if (echo)
        (level == LogLevel::Info ? std::cout : std::cerr) << LevelName(level) << text << std::endl;
}

int Log::AddSink(Sink sink, Echo echo)
{
    std::lock_guard lock(SinkMutex());
    // Ids start at 1, so 0 never names a sink.
    int id = NextId()++;
    Sinks().push_back({ id, std::move(sink), echo });
    return id;
}

void Log::RemoveSink(int id)
{
    std::lock_guard lock(SinkMutex());
    std::erase_if(Sinks(), [id](const SinkEntry& entry) { return entry.id == id; });
}

LogCapture::LogCapture(Log::Echo echo)
{
    // The text is copied because the view may point into a temporary string, such as a Str()
    // result.
    auto keep = [this](LogLevel level, std::string_view text) { _lines.push_back({ level, std::string(text) }); };
    _sink = Log::AddSink(keep, echo);
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(_sink);
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const
{
    int count = 0;
    for (const auto& line : _lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            ++count;
    return count;
}

bool LogCapture::Contains(std::string_view fragment) const
{
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

}
