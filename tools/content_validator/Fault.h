#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ContentValidator {

// One broken rule: the file below the asset folder, the place inside it, and what is wrong.
struct Fault {
    std::string file;
    std::string path;
    std::string reason;
};

// One kind of content and the check that reads and judges it. A new kind of content is
// one more entry in CheckModules().
struct CheckModule {
    const char* name;
    std::function<std::vector<Fault>()> run;
    // Whether the check reports the warnings of its own reading; for the others every
    // warning logged while it runs counts as a fault.
    bool reportsReading = false;
};

std::vector<CheckModule> CheckModules();

}
