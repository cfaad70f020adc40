/*
 * Runs the loading screen as a chain of one-shot steps held in _onComplete. An end mark, or a
 * zero-delay action where no mark will come, calls OnComplete, which takes the stored step out and
 * runs it. That step stores its successor and plays the next state, until the caller's own
 * callback is reached. Setup has to come before Show, since it supplies the animator, the text and
 * the end-mark listener.
 */
#include "core/scenes/SceneLoaderObject.h"

#include "core/markers/AnimStopAction.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <utility>

namespace MyGame::Core {

namespace {
constexpr const char* EndMark = "CompleteAnim";
}

void SceneLoaderObject::Setup(Parts parts)
{
    _parts = std::move(parts);
    _text = _parts.textMeshInitializer ? Engine::RefTo(*_parts.textMeshInitializer) : Engine::WeakRef<Engine::Text>();
    // Dropped first, so a second Setup without a relay does not keep listening to the earlier one.
    _animComplete.Reset();
    if (_parts.animStopAction)
        _animComplete = _parts.animStopAction->OnAnimComplete.Add([this] { OnComplete(); });
    _textPlacement
        = _parts.textMeshTransform ? Engine::RefTo(*_parts.textMeshTransform) : Engine::WeakRef<Engine::GameObject>();
    if (Engine::GameObject* placement = _textPlacement.Get())
        _baseScale = placement->GetTransform().GetLocalScale();
}

void SceneLoaderObject::Show(std::function<void()> onComplete)
{
    if (Engine::Text* text = _text.Get()) {
        std::string loading = _parts.textOf ? _parts.textOf(TextKey) : std::string(TextKey);
        // Measured here because the next line moves the string away.
        float scale = TextScaleFor(CharacterCount(loading), _parts.maxSymbolNonScale);
        text->SetText(std::move(loading));
        // Scaled from the stored base, not the current scale, so repeated calls do not shrink the
        // text further.
        if (Engine::GameObject* placement = _textPlacement.Get())
            placement->GetTransform().SetLocalScale(_baseScale * scale);
    }
    _onComplete = [this, onComplete = std::move(onComplete)]() mutable {
        _onComplete = std::move(onComplete);
        Play("Static");
    };
    Play("Show");
}

void SceneLoaderObject::Hide(std::function<void()> onComplete)
{
    // Only stored here: the end mark of the animation under way runs it, so Hide does not cut in
    // halfway through a cycle.
    _onComplete = [this, onComplete = std::move(onComplete)]() mutable {
        _onComplete = std::move(onComplete);
        Play("Hide");
    };
    // Without a running animation no end mark comes to take the step.
    if (!_animating)
        DoActionAfterDelay(0, [this] { OnComplete(); });
}

float SceneLoaderObject::TextScaleFor(int characters, int maxSymbolNonScale)
{
    if (maxSymbolNonScale <= 0 || characters <= maxSymbolNonScale)
        return 1.0f;
    // With a limit of 10, a text of 20 characters gives 10 / 20 = 0.5, half size.
    return static_cast<float>(maxSymbolNonScale) / static_cast<float>(characters);
}

int SceneLoaderObject::CharacterCount(const std::string& utf8)
{
    return static_cast<int>(Engine::DecodeUtf8(utf8).size());
}

void SceneLoaderObject::OnComplete()
{
    // Emptied before the call, because the step assigns a new _onComplete while it is still
    // running. It also lets the end marks of further Static cycles pass without effect when no
    // step is waiting.
    std::function<void()> step = std::exchange(_onComplete, nullptr);
    if (step)
        step();
}

void SceneLoaderObject::Play(const char* state)
{
    Engine::Animator* animator = _parts.animator;
    const Engine::AnimatorController* controller = animator ? animator->GetController() : nullptr;
    const Engine::AnimatorState* found = controller ? controller->Find(state) : nullptr;
    bool marked = found && found->clip
        && std::any_of(found->clip->GetEvents().begin(), found->clip->GetEvents().end(),
            [](const Engine::ClipEvent& event) { return event.name == EndMark; });
    // Both halves are needed: the clip must carry the mark and the relay must be there to report
    // it.
    _animating = marked && _parts.animStopAction;
    if (_animating) {
        animator->Play(state);
        return;
    }
    // Without the animation's end mark the move would never go on: take the next step on
    // the next frame instead.
    Engine::Log::Warning(Engine::Str(GetGameObject().GetName(), ": the loading screen cannot play '", state,
        "' with its end mark; going on without the animation"));
    DoActionAfterDelay(0, [this] { OnComplete(); });
}

void SceneLoaderObject::Destroyed()
{
    _animComplete.Reset();
}

}
