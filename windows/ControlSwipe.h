#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Zembra::Main::Windows {

// Turns horizontal drags on the main interface canvas into drag and swipe events (the lobby's
// tabs follow them). A gesture ends on release, on reaching the swipe length while dragging,
// when a window starts showing or a lesson step shows (which also blocks new drags until all
// windows closed or the step completed), and on focus loss; each gesture raises at most one
// end event or one swiping drag event.
class ControlSwipe final : public MyGame::Core::MyBehaviour,
                           public Engine::IBeginDragHandler,
                           public Engine::IDragHandler,
                           public Engine::IEndDragHandler {
public:
    // Share of the screen width a drag must cover to count as a swipe while still dragging.
    float ratioLengthSwipe = 0.5f;
    // Share of the screen width a released drag must cover to count as a swipe.
    float ratioLengthSwipeRequired = 0.3f;
    // Pixels per pointer event: a released drag whose fastest movement reached this is a swipe.
    float speed = 40.0f;

    float RatioLengthSwipe() const { return ratioLengthSwipe; }
    bool IsAllow() const { return _isAllow; }
    bool IsDragging() const { return _isStartDrag; }

    Engine::Event<> OnStartDragEvent;
    // (delta in pixels from where the drag began, whether it is a swipe)
    Engine::Event<float, bool> OnDragEvent;
    Engine::Event<float, bool> OnEndDragEvent;

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

    // Stops following drags (ending the one under way) until Unblock.
    void Block();
    void Unblock() { _isAllow = true; }

protected:
    void Created() override;
    void Start() override;

private:
    // Ends the drag under way as an interruption (blocking, focus loss): the swipe test of a
    // release, on the last delta.
    void Interrupt();

    float _distance = 750;
    float _startPositionX = 0;
    bool _isStartDrag = false;
    float _maxCurrentSpeed = 0;
    float _direction = 0;
    float _lastDelta = 0;
    bool _isAllow = true;
};

}
