/*
 * Leads the player through lessons, each a list of named steps. A lesson unlocks once the lessons
 * it depends on are completed, starts when shown, moves on when a window event matches the name of
 * its next step, and on completion is saved and may unlock others. Init must run first, as it
 * loads the completed lessons that the unlocking reads. Listeners may call back in during an
 * event, so the methods look entries up again afterwards and compare `_completions` to notice that
 * a lesson ended meanwhile.
 */
#include "tutorial/TutorialController.h"

#include "tutorial/TutorialDb.h"

#include <algorithm>

namespace MyGame::Tutorial {

namespace {
using Zembra::Main::Windows::IWindowsManager;
using Zembra::Main::Windows::WindowState;

constexpr std::string_view CompletePrefix = "Complete";
// The seventeenth lesson of a list opens over what is shown before it, so it hides that first.
constexpr int HidingLesson = 16;

bool IsCompleteStep(const std::string& name)
{
    return name.starts_with(CompletePrefix);
}
}

TutorialController::TutorialController() = default;

TutorialController::~TutorialController() = default;

const Db::TutorialDb& TutorialController::Lessons() const
{
    return Db::TutorialDb::Instance();
}

// Null for an index outside the list; otherwise points into the lesson database, so nothing is
// copied.
const std::vector<std::string>* TutorialController::StepsOf(int idx) const
{
    const auto& lessons = Lessons().Tutorials;
    if (idx < 0 || static_cast<std::size_t>(idx) >= lessons.size())
        return nullptr;
    return &lessons[static_cast<std::size_t>(idx)].Steps;
}

void TutorialController::Init()
{
    // Loaded before the unlock check, which would otherwise take finished lessons for open ones.
    _model.Init();
    if (IWindowsManager* windows = IWindowsManager::Instance())
        _windowState = windows->OnChangeStateWindow.Add(
            [this](const std::string& windowId, WindowState state) { OnWindowState(windowId, state); });
    CheckUnlockedTutorials();
}

void TutorialController::PrepareClear()
{
    // After a restart the old controller must not hear the new scene's windows.
    _windowState.Reset();
    _model.PrepareClear();
}

void TutorialController::Clear()
{
    _model.Clear();
}

// The pointer leads into the vector of slots, so it goes stale when Unlock adds a slot or the
// lesson completes. Look it up again after raising an event.
TutorialController::Entry* TutorialController::Find(int idx)
{
    for (auto& entry : _unlockedTutorials)
        if (entry && entry->idx == idx)
            return &*entry;
    return nullptr;
}

const TutorialController::Entry* TutorialController::Find(int idx) const
{
    return const_cast<TutorialController*>(this)->Find(idx);
}

std::optional<TutorialController::StepState> TutorialController::GetStepState(int idx) const
{
    const Entry* entry = Find(idx);
    return entry ? std::optional(entry->state) : std::nullopt;
}

// Copies the indices in slot order, so a caller can walk them while listeners unlock or complete
// lessons.
std::vector<int> TutorialController::UnlockedInOrder() const
{
    std::vector<int> order;
    for (const auto& entry : _unlockedTutorials)
        if (entry)
            order.push_back(entry->idx);
    return order;
}

bool TutorialController::IsCompleted(const std::string& id) const
{
    const auto& completed = _model.CompletedTutorials();
    return std::find(completed.begin(), completed.end(), id) != completed.end();
}

// Fills the slot freed last before growing the list. If the lesson in slot 1 of three completes,
// the next one unlocked takes slot 1 and is asked before the one in slot 2.
void TutorialController::Unlock(int idx)
{
    Entry entry { idx, {} };
    if (!_gaps.empty()) {
        _unlockedTutorials[_gaps.back()] = entry;
        _gaps.pop_back();
    } else {
        _unlockedTutorials.emplace_back(entry);
    }
}

void TutorialController::CheckUnlockedTutorials()
{
    const auto& lessons = Lessons().Tutorials;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const auto& lesson = lessons[i];
        int idx = static_cast<int>(i);
        // A lesson without steps could never start nor end.
        if (lesson.Steps.empty() || IsCompleted(lesson.Id) || Find(idx))
            continue;
        // A lesson without conditions passes at once, since all_of is true for an empty list.
        bool met = std::all_of(lesson.UnlockConditions.begin(), lesson.UnlockConditions.end(),
            [this](const std::string& condition) { return IsCompleted(condition); });
        if (met)
            Unlock(idx);
    }
    _model.SaveModel(true);
}

void TutorialController::Show(int idx)
{
    Entry* entry = Find(idx);
    if (!entry)
        return;
    // Set before the event, because SetNextState ignores a lesson that has not started and a
    // listener may call it straight away.
    entry->state.Started = true;
    if (idx == HidingLesson)
        OnShowNextAction();
    // The event may lead straight to the next step; read what to raise before it.
    std::string id = Lessons().Tutorials[static_cast<std::size_t>(idx)].Id;
    OnShowAction(id, entry->state.Index);
}

// Starts each unlocked lesson whose first step is `id`, from its beginning. The walk stops once
// any lesson completes during it, as the copied order no longer fits the slots.
void TutorialController::Show(const std::string& id)
{
    std::uint64_t completions = _completions;
    for (int idx : UnlockedInOrder()) {
        if (_completions != completions)
            return;
        Entry* entry = Find(idx);
        const std::vector<std::string>* steps = StepsOf(idx);
        if (!entry || !steps || steps->empty() || steps->front() != id)
            continue;
        entry->state.Index = 0;
        Show(idx);
    }
}

void TutorialController::Hide()
{
    OnShowNextAction();
}

// Jumps the lesson with this id to step `idx` and shows it. Does nothing if the lesson is not
// unlocked or has no such step.
void TutorialController::Reset(const std::string& id, int idx)
{
    const auto& lessons = Lessons().Tutorials;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        if (lessons[i].Id != id)
            continue;
        Entry* entry = Find(static_cast<int>(i));
        if (!entry || idx < 0 || static_cast<std::size_t>(idx) >= lessons[i].Steps.size())
            return;
        entry->state.Index = idx;
        Show(static_cast<int>(i));
        return;
    }
}

// Hides the current step, then shows the next or completes the lesson. With three steps, index 1
// moves to 2, and index 2 gives 3, which is past the end.
void TutorialController::SetNextState(int idx)
{
    Entry* entry = idx < 0 ? nullptr : Find(idx);
    if (!entry || !entry->state.Started)
        return;
    const std::vector<std::string>& steps = *StepsOf(idx);
    OnShowNextAction();
    // The hide event may have completed this lesson or moved the slots, so the old pointer cannot
    // be used.
    entry = Find(idx);
    if (!entry)
        return;
    int next = entry->state.Index + 1;
    // Past the last step there is nothing left to show: the lesson is done.
    if (static_cast<std::size_t>(next) >= steps.size()) {
        CompleteTutorial(idx);
        return;
    }
    entry->state.Index = next;
    std::uint64_t completions = _completions;
    Show(idx);
    // A step named as a completing one ends the lesson as soon as it is shown, unless a listener
    // has already completed something during Show.
    if (_completions == completions && IsCompleteStep(steps[static_cast<std::size_t>(next)]))
        CompleteTutorial(idx);
}

// Offers the trigger to the unlocked lessons in slot order. One waiting for a different step is
// passed over, and the first that accepts it ends the walk, so a trigger moves one lesson at most.
void TutorialController::SetNextState(const std::string& stateId)
{
    for (int idx : UnlockedInOrder()) {
        const Entry* entry = Find(idx);
        const std::vector<std::string>* steps = StepsOf(idx);
        if (!entry || !steps || steps->empty())
            continue;
        const std::size_t index = static_cast<std::size_t>(entry->state.Index);
        if (index + 1 < steps->size()) {
            if ((*steps)[index + 1] != stateId)
                continue;
            // A lesson that has not been shown ignores its trigger, and the walk ends.
            if (entry->state.Started)
                SetNextState(idx);
            return;
        }
        // On its last step, the next trigger of any kind ends a running lesson.
        if (entry->state.Started) {
            CompleteTutorial(idx);
            return;
        }
    }
}

void TutorialController::OnWindowState(const std::string& windowId, WindowState state)
{
    switch (state) {
    case WindowState::SHOWN:
        // Step names in the lessons must follow this pattern: window "Shop" once shown triggers
        // "Shop_showed", and "Shop_showing" while it opens.
        SetNextState(windowId + "_showed");
        break;
    case WindowState::SHOW:
        SetNextState(windowId + "_showing");
        break;
    default:
        SetNextState(std::string());
        break;
    }
}

// An index that is not unlocked is ignored, so completing twice records the lesson once.
void TutorialController::CompleteTutorial(int idx)
{
    if (idx < 0)
        return;
    auto slot = std::find_if(_unlockedTutorials.begin(), _unlockedTutorials.end(),
        [idx](const std::optional<Entry>& entry) { return entry && entry->idx == idx; });
    if (slot == _unlockedTutorials.end())
        return;
    // The lesson is done before anyone hears of it, so a listener that asks again (or
    // completes it once more) finds it completed.
    slot->reset();
    _gaps.push_back(static_cast<std::size_t>(slot - _unlockedTutorials.begin()));
    ++_completions;
    _model.CompletedTutorials().push_back(Lessons().Tutorials[static_cast<std::size_t>(idx)].Id);
    _model.SaveModel(false);
    OnCompleteAction();
    // Runs after the completion is recorded, so lessons that waited only for this one unlock now.
    CheckUnlockedTutorials();
}

}
