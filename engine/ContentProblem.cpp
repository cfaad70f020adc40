/*
 * Formats content faults as one-line texts and keeps them in arrival order; the other Add overload
 * and AddOutOfRange build a ContentProblem and pass it to Add(ContentProblem), where logging and
 * storing happen.
 */
#include "engine/ContentProblem.h"

#include "engine/Log.h"

namespace Engine {

std::string ContentProblem::ToString() const
{
    return path.empty() ? Str(file, ": ", reason) : Str(file, ": ", path, ": ", reason);
}

void ContentProblems::Add(ContentProblem problem)
{
    // Logged before the move below, which would leave the strings in an unspecified state.
    if (_report == Report::ToWarningLog)
        Log::Warning(problem.ToString());
    _problems.push_back(std::move(problem));
}

void ContentProblems::Add(std::string file, std::string path, std::string reason)
{
    Add(ContentProblem { std::move(file), std::move(path), std::move(reason), {}, {} });
}

void ContentProblems::AddOutOfRange(
    std::string file, std::string path, std::string value, std::string range, std::string_view then)
{
    // Built first, since value and range are moved away next. Value "60" with range "1 to 52"
    // starts the reason "expected a value from 1 to 52, got 60; ".
    std::string reason = Str("expected a value from ", range, ", got ", value, "; ", then);
    Add(ContentProblem { std::move(file), std::move(path), std::move(reason), std::move(value), std::move(range) });
}

bool ContentProblems::HasAt(std::string_view file, std::string_view path) const
{
    for (const auto& problem : _problems)
        if (problem.file == file && problem.Where() == path)
            return true;
    return false;
}

std::string ContentProblems::Describe() const
{
    std::string text;
    for (const auto& problem : _problems)
        text += problem.ToString() + "\n";
    return text;
}

}
