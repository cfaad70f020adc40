#pragma once
#include "engine/ContentProblem.h"

#include <functional>
#include <vector>

namespace ContentValidator {

// One kind of content and the check that reads and judges it; everything it finds, its
// reading included, goes to the problems it is given. A new kind of content is one more
// entry in CheckModules().
struct CheckModule {
    const char* name;
    std::function<void(Engine::ContentProblems&)> run;
};

std::vector<CheckModule> CheckModules();

}
