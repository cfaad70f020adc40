#pragma once
#include "engine/ContentProblem.h"
#include "engine/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace TestHelpers {

// One number fed to a loader: where it lands in the file, its JSON text, and the range
// the loader must name when it refuses it (null when it takes the number).
struct BoundCase {
    const char* path;
    const char* value;
    const char* range;
};

// Writes each case's value into `base` at its path and loads the result with
// `load(json, problems)`. A number taken arrives unchanged without a problem; a number
// refused gives one problem naming the file, the path, the value and the range, and the
// member keeps what it holds when the file lacks the key. `toJson(loaded)` shows the
// loaded asset as its file would hold it.
template <class Load, class ToJson>
void CheckBounds(
    const Engine::Json& base, const std::string& file, std::initializer_list<BoundCase> cases, Load load, ToJson toJson)
{
    auto at = [](const Engine::Json& json, const Engine::Json::json_pointer& where) {
        return json.contains(where) ? json.at(where) : Engine::Json();
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " = " + c.value);
        Engine::Json::json_pointer where(c.path);
        Engine::Json json = base;
        json[where] = Engine::Json::parse(c.value);
        Engine::ContentProblems problems;
        Engine::Json loaded = toJson(load(json, problems));
        if (!c.range) {
            EXPECT_TRUE(problems.IsEmpty()) << problems.Describe();
            EXPECT_EQ(at(loaded, where), Engine::Json::parse(c.value));
            continue;
        }
        int bounded = 0;
        for (const Engine::ContentProblem& problem : problems.All()) {
            if (problem.range.empty())
                continue;
            ++bounded;
            EXPECT_EQ(problem.file, file);
            EXPECT_EQ(problem.path, c.path);
            EXPECT_EQ(problem.value, c.value);
            EXPECT_EQ(problem.range, c.range);
        }
        EXPECT_EQ(bounded, 1) << problems.Describe();
        Engine::Json without = base;
        if (without.contains(where))
            without[where.parent_pointer()].erase(where.back());
        Engine::ContentProblems ignored;
        EXPECT_EQ(at(loaded, where), at(toJson(load(without, ignored)), where)) << "the default is kept";
    }
}

}
