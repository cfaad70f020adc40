#pragma once
#include "core/saves/SaveComponent.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace MyGame::Tutorial {

// The completed lessons, stored under "tutorial".
struct TutorialState {
    // Ids in completion order.
    std::vector<std::string> CompletedTutorials;

    static TutorialState Default() { return {}; }
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("CompletedTutorials", &TutorialState::CompletedTutorials) };
    }
};

class TutorialModel final : public Core::SaveComponent<TutorialState> {
public:
    std::string_view ComponentName() const override { return "tutorial"; }

    void Init() { Initialize(); }
    const std::vector<std::string>& CompletedTutorials() const { return State().CompletedTutorials; }
    std::vector<std::string>& CompletedTutorials() { return State().CompletedTutorials; }
    // Stores the record; writes the store at once when asked.
    void SaveModel(bool needWriteToDB) { Save(needWriteToDB); }

protected:
    TutorialState CreateDefaultState() const override { return TutorialState::Default(); }
};

}
