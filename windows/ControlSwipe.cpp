/*
 * Follows one horizontal drag at a time and reports its start, movement and end as events.
 * _isStartDrag marks the gesture under way and is cleared before the closing event is raised, so
 * further pointer calls of that gesture stop at the guards. Windows, the tutorial and focus loss
 * cut a gesture short through Interrupt.
 */
#include "windows/ControlSwipe.h"

#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/tutorial/ITutorialController.h"
#include "core/windows/IWindowsManager.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Zembra::Main::Windows {

void ControlSwipe::Created()
{
    _distance = static_cast<float>(GetWorld().GetScreen().GetWidth());
}

void ControlSwipe::Start()
{
    _isStartDrag = false;
    _direction = 0;
    _lastDelta = 0;
    _isAllow = true;
    const Engine::LifetimeToken owner = GetLifetime().Token();
    if (IWindowsManager* windows = IWindowsManager::Instance()) {
        windows->OnWindowShowingStarted.Add(owner, [this] { Block(); });
        windows->OnAllWindowsClosed.Add(owner, [this] { Unblock(); });
    }
    if (MyGame::Tutorial::ITutorialController* tutorial = MyGame::Core::Game::Tutorial()) {
        tutorial->OnShowAction.Add(owner, [this](const std::string&, int) { Block(); });
        tutorial->OnCompleteAction.Add(owner, [this] { Unblock(); });
    }
    if (MyGame::Core::GameCore* core = MyGame::Core::GameCore::Instance())
        core->OnFocusLost.Add(owner, [this] { Interrupt(); });
}

void ControlSwipe::OnBeginDrag(const Engine::PointerEventData& data)
{
    if (!_isAllow || _isStartDrag)
        return;
    _lastDelta = 0;
    _maxCurrentSpeed = 0;
    _isStartDrag = true;
    _startPositionX = data.position.x;
    // Only the sign is used later, to notice a reversal; it stays as it was when the drag began.
    _direction = data.delta.x;
    OnStartDragEvent.Emit();
}

void ControlSwipe::OnDrag(const Engine::PointerEventData& data)
{
    if (!_isAllow || !_isStartDrag)
        return;
    float delta = data.position.x - _startPositionX;
    _lastDelta = delta;
    // On a screen 1000 pixels wide, the default 0.5 makes this 500 pixels. Reaching it closes the
    // gesture here, so the later release raises no end event.
    bool isSwipe = std::abs(delta) >= ratioLengthSwipe * _distance;
    if (isSwipe)
        _isStartDrag = false;
    float movement = data.delta.x;
    // Movement against the starting direction discards the peak speed. A drag that began
    // rightwards and moved 60, then -10, is left with a peak of 10, so the earlier burst no longer
    // counts as a swipe.
    if ((movement < 0 && _direction > 0) || (movement > 0 && _direction < 0))
        _maxCurrentSpeed = 0;
    _maxCurrentSpeed = std::max(_maxCurrentSpeed, std::abs(movement));
    OnDragEvent.Emit(delta, isSwipe);
}

void ControlSwipe::OnEndDrag(const Engine::PointerEventData& data)
{
    if (!_isAllow || !_isStartDrag)
        return;
    _isStartDrag = false;
    float delta = data.position.x - _startPositionX;
    _lastDelta = 0;
    // Either test is enough: with the defaults and a width of 1000, a peak of 40 pixels per event
    // or a distance of 300 pixels.
    bool isSwipe = speed <= _maxCurrentSpeed || std::abs(delta) >= ratioLengthSwipeRequired * _distance;
    OnEndDragEvent.Emit(delta, isSwipe);
}

void ControlSwipe::Block()
{
    // Cleared first, so listeners to the end event already find dragging blocked.
    _isAllow = false;
    Interrupt();
}

void ControlSwipe::Interrupt()
{
    if (!_isStartDrag)
        return;
    _isStartDrag = false;
    // No pointer data comes with an interruption, so the last OnDrag distance stands in, or 0 if
    // none followed the start. Peak speed is not considered.
    float delta = _lastDelta;
    _lastDelta = 0;
    OnEndDragEvent.Emit(delta, std::abs(delta) >= ratioLengthSwipeRequired * _distance);
}

}
