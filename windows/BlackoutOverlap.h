#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/anim/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "windows/IBlackoutOverlap.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
}

namespace Zembra::Main::Windows {

class Blur;

// The overlay behind the top window: a full-screen tinted image over the optional blurred
// snapshot, faded as one group. Fades run on real time (windows open while the game is
// paused), tints on game time; a new fade or tint starts from where the running one is,
// which is stopped without completing. Starts transparent.
class BlackoutOverlap : public MyGame::Core::MyBehaviour, public IBlackoutOverlap, public Engine::IPointerClickHandler {
public:
    // The overlay's usual make-up under `parent` (a full-screen element of a canvas), named
    // "BlackoutOverlap": a group, the blur's raw image, then the tint image "Blackout". It
    // starts switched off.
    static BlackoutOverlap& Create(Engine::GameObject& parent);

    void SetParts(Engine::CanvasGroup* canvasGroup, Engine::Image* blackoutImage, Blur* blur);
    Engine::CanvasGroup* GetCanvasGroup() const { return _canvasGroup; }
    Engine::Image* GetBlackoutImage() const { return _blackoutImage; }
    Blur* GetBlur() const { return _blur; }

    void Show(float fadeDuration) override;
    void Hide(float fadeDuration) override;
    void UpdateState(Engine::Color color, bool blurEnabled, float fadeDuration) override;

    void OnPointerClick(const Engine::PointerEventData& data) override;

protected:
    void Created() override;

private:
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Image* _blackoutImage = nullptr;
    Blur* _blur = nullptr;
    Engine::Tween _tweenerCanvasGroup;
    Engine::Tween _tweenerImageColor;
};

}
