/*
 * Supplies the parts of record saving that need no templates: path text for messages, the
 * collecting of read problems, and the shortening of floats.
 */
#include "core/SaveRecord.h"

#include <cstdio>
#include <cstdlib>

namespace MyGame::Core {

std::string RecordPath::ToString() const
{
    std::vector<const RecordPath*> steps;
    // Walks from the leaf up and stops at the node without a parent, so the root adds no step; the
    // steps are then printed in reverse.
    for (const RecordPath* step = this; step && step->parent; step = step->parent)
        steps.push_back(step);
    if (steps.empty())
        return "/";
    std::string text;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        text += '/';
        text += (*it)->member ? std::string((*it)->member) : std::to_string((*it)->index);
    }
    return text;
}

void RecordIssues::Fatal(const RecordPath& path, std::string_view reason)
{
    // Later problems are dropped, so the message names the one that stopped the reading.
    if (fatal.empty())
        fatal = Engine::Str(path.ToString(), ": ", reason);
}

void RecordIssues::Kept(const RecordPath& path, std::string_view reason)
{
    kept.push_back(Engine::Str(path.ToString(), ": ", reason));
}

namespace Detail {

double ShortestDouble(float value)
{
    // The shortest decimal that reads back as this float; as a double it prints the same way.
    char text[32];
    // For 0.1f, widening alone gives about 0.100000001; six digits give "0.1", which reads back as
    // the same float, so 0.1 is returned.
    for (int digits = 6; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            return std::strtod(text, nullptr);
    }
    // Nine significant digits are enough to identify any finite float, so this last attempt needs
    // no check.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

void WarnNonFinite(const RecordPath& path)
{
    Engine::Log::Warning(Engine::Str("save record member ", path.ToString(), " is not a finite number; saved as 0"));
}

}

}
