#pragma once
#include "engine/Event.h"

#include <string>
#include <vector>

namespace MyGame::Tutorial {

// The lesson state machine: which lessons are unlocked, which step each is at, and when one
// is complete. Lessons are named by their position in the lesson list ("Tutorials") or by
// their id; triggers are plain texts raised by the rest of the game.
class ITutorialController {
public:
    virtual ~ITutorialController() = default;

    // Show this step (lesson id, step index) of a lesson.
    Engine::Event<const std::string&, int> OnShowAction;
    // A lesson has been completed.
    Engine::Event<> OnCompleteAction;
    // Hide what is shown now.
    Engine::Event<> OnShowNextAction;

    // Ids of the completed lessons, in completion order.
    virtual const std::vector<std::string>& CompletedTutorials() const = 0;
    virtual void Hide() = 0;
    virtual void Reset(const std::string& id, int idx) = 0;
    virtual void Show(int idx) = 0;
    // Starts every unlocked lesson whose start trigger is the given text.
    virtual void Show(const std::string& id) = 0;
    virtual void CheckUnlockedTutorials() = 0;
    virtual void SetNextState(int idx) = 0;
    // Moves the first lesson that expects this trigger on by one step.
    virtual void SetNextState(const std::string& stateId) = 0;
    virtual void CompleteTutorial(int idx) = 0;
};

}
