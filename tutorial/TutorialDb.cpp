/*
 * Reads the lesson list from JSON and checks it in two separate passes. Load keeps an entry only
 * when its reads succeed and its step count fits, so one bad entry costs that lesson and not the
 * list. FindProblems works on the lessons already loaded, compares them with one another and
 * reports what it finds without changing them.
 */
#include "tutorial/TutorialDb.h"

#include <set>

namespace MyGame::Tutorial::Db {

void TutorialDb::Load(const Engine::JsonReader& json)
{
    for (const Engine::JsonReader& entry : json.Array("Tutorials")) {
        // The cap counts lessons kept, not entries read, so skipped entries do not use it up.
        if (Tutorials.size() == MaxTutorials) {
            entry.WarnAt(entry.Path(), Engine::Str("more than ", MaxTutorials, " lessons; the rest were skipped"));
            break;
        }
        TutorialData data;
        bool ok = entry.Read("Id", data.Id);
        // Read stands left of && so that it still runs after an earlier field has failed.
        ok = entry.Read("UnlockConditions", data.UnlockConditions) && ok;
        ok = entry.Read("Steps", data.Steps) && ok;
        entry.CheckKnown({ "Id", "UnlockConditions", "Steps" });
        if (data.Steps.size() > MaxSteps) {
            entry.Warn("Steps", Engine::Str("more than ", MaxSteps, " steps; the lesson was skipped"));
            ok = false;
        }
        if (ok)
            Tutorials.push_back(std::move(data));
    }
    json.CheckKnown({ "Tutorials" });
}

void TutorialDb::FindProblems(Engine::ContentProblems& problems) const
{
    const std::string file = Engine::Resources::SettingsFile(ResourceName);
    // The ids are gathered before the checks so that a condition may name a lesson further down
    // the list.
    std::set<std::string> ids;
    for (const TutorialData& data : Tutorials)
        ids.insert(data.Id);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < Tutorials.size(); ++i) {
        const TutorialData& data = Tutorials[i];
        const std::string path = Engine::Str("/Tutorials/", i);
        if (data.Id.empty())
            problems.Add(file, path + "/Id", "a lesson needs an id (the name of its script)");
        else if (!seen.insert(data.Id).second)
            problems.Add(file, path + "/Id", Engine::Str("\"", data.Id, "\" is the id of an earlier lesson"));
        if (data.Steps.empty())
            problems.Add(file, path + "/Steps", "a lesson without steps can never start");
        for (const std::string& condition : data.UnlockConditions)
            if (!ids.contains(condition))
                problems.Add(file, path + "/UnlockConditions",
                    Engine::Str("\"", condition, "\" names no lesson, so this one never unlocks"));
    }
}

}
