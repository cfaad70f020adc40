#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One thing wrong with a content file or a stored record: where it is and why it is wrong.
// A number outside the range the game can use also carries the value and the range, so a
// reader of the report (or a test) sees both without parsing the reason.
struct ContentProblem {
    // The file as its loader names it: below the asset folder for authored content
    // ("settings/LevelSettings.json"), the record's key for a stored record.
    std::string file;
    // Inside the file: "/levels/3/CountCards", "/" for its top object; empty when the file
    // itself cannot be read.
    std::string path;
    std::string reason;
    // The offending value as JSON text, and the range it must lie in ("1 to 52"); both
    // empty unless a bound is broken.
    std::string value;
    std::string range;

    // The path, or "/" for a file that cannot be read.
    std::string Where() const { return path.empty() ? "/" : path; }
    // "<file>: <path>: <reason>" ("<file>: <reason>" without a path), the warning log's line.
    std::string ToString() const;
    friend bool operator==(const ContentProblem&, const ContentProblem&) = default;
};

// Where loaders and content checks put what they find. The caller makes one and passes it
// down, so every problem reaches the one who asked: a game run has them written to the
// warning log as they arrive (with the same lines the log has always shown), the content
// validator and tests keep them and read them back.
class ContentProblems {
public:
    enum class Report { Keep, ToWarningLog };
    explicit ContentProblems(Report report = Report::Keep)
        : _report(report)
    {
    }

    void Add(ContentProblem problem);
    void Add(std::string file, std::string path, std::string reason);
    // A number outside its range: the reason names the value and the range, and the
    // problem keeps both apart as well.
    void AddOutOfRange(std::string file, std::string path, std::string value, std::string range, std::string_view then);

    const std::vector<ContentProblem>& All() const { return _problems; }
    bool IsEmpty() const { return _problems.empty(); }
    std::size_t Size() const { return _problems.size(); }
    // Whether a problem was already found at this place (checks that word a fault better
    // than the reading did replace the reading's).
    bool HasAt(std::string_view file, std::string_view path) const;
    // Every problem, one ToString() line each.
    std::string Describe() const;

private:
    Report _report;
    std::vector<ContentProblem> _problems;
};

}
