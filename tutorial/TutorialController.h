#pragma once
#include "core/tutorial/ITutorialController.h"
#include "core/windows/IWindowsManager.h"
#include "engine/Event.h"
#include "tutorial/TutorialModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MyGame::Tutorial {

namespace Db {
class TutorialDb;
}

// The lesson state machine over the lesson list "Tutorials". A lesson is locked until the
// lessons it names are completed, then unlocked (waiting for its start trigger), running
// once shown, and completed for good when it reaches a step named "Complete..." or a
// trigger arrives while it stands on its last step. Step positions are not stored: after
// a restart a half-done lesson starts again on its start trigger.
//
// The lessons are walked in the order they were unlocked; a completed lesson leaves a gap
// that the next lesson to unlock takes (the latest gap first). A walk ends as soon as a
// lesson completes, since the completion changes what is unlocked.
class TutorialController final : public ITutorialController {
public:
    TutorialController();
    ~TutorialController() override;

    void Init();
    void PrepareClear();
    void Clear();

    const std::vector<std::string>& CompletedTutorials() const override { return _model.CompletedTutorials(); }
    void Hide() override;
    void Reset(const std::string& id, int idx) override;
    void Show(int idx) override;
    void Show(const std::string& id) override;
    void CheckUnlockedTutorials() override;
    void SetNextState(int idx) override;
    void SetNextState(const std::string& stateId) override;
    void CompleteTutorial(int idx) override;

    struct StepState {
        int Index = 0;
        bool Started = false;
    };
    // The lesson's step state while it is unlocked, or nothing.
    std::optional<StepState> GetStepState(int idx) const;
    // The unlocked lessons' positions in walking order.
    std::vector<int> UnlockedInOrder() const;

private:
    struct Entry {
        int idx = -1;
        StepState state;
    };
    const Db::TutorialDb& Lessons() const;
    const std::vector<std::string>* StepsOf(int idx) const;
    Entry* Find(int idx);
    const Entry* Find(int idx) const;
    bool IsCompleted(const std::string& id) const;
    void Unlock(int idx);
    void OnWindowState(const std::string& windowId, Zembra::Main::Windows::WindowState state);

    TutorialModel _model;
    // The unlocked lessons; an empty place is a gap left by a completion.
    std::vector<std::optional<Entry>> _unlockedTutorials;
    std::vector<std::size_t> _gaps;
    // Counts completions, so a walk can tell that one happened under it.
    std::uint64_t _completions = 0;
    Engine::Subscription _windowState;
};

}
