#pragma once
#include "core/settings/MySettingsAsset.h"

#include <string>
#include <vector>

namespace MyGame::Tutorial::Db {

// The lesson list "Tutorials" (assets/settings/Tutorials.json), in a fixed order: a lesson is
// known to the controller by its position here.
class TutorialDb : public Core::MySettingsAsset<TutorialDb> {
public:
    static constexpr const char* ResourceName = "Tutorials";
    // More lessons or steps than any list needs means a damaged file.
    static constexpr std::size_t MaxTutorials = 64;
    static constexpr std::size_t MaxSteps = 64;

    struct TutorialData {
        // The lesson's name, which is also the name of its script.
        std::string Id;
        // Lessons that must all be completed first; empty means unlocked from the start.
        std::vector<std::string> UnlockConditions;
        // Trigger names: Steps[0] starts the lesson, Steps[i + 1] moves it from step i on,
        // and a step whose name begins with "Complete" ends it when reached.
        std::vector<std::string> Steps;
    };

    void Load(const Engine::JsonReader& json);
    // Lessons without steps or without an id, repeated ids, conditions that name no lesson.
    void FindProblems(Engine::ContentProblems& problems) const;

    std::vector<TutorialData> Tutorials;
};

}
