/*
 * Builds the overlay and fades it in and out. Show and Hide drive the alpha of the group, which
 * covers blur and tint together, while UpdateState switches the blur and recolours the tint
 * through a tween of its own, so a new colour does not disturb a running fade. Each tween is
 * killed before another takes its place.
 */
#include "windows/BlackoutOverlap.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "windows/Blur.h"

namespace Zembra::Main::Windows {

namespace {
Engine::GameObject& FullScreenChild(Engine::GameObject& parent, const char* name)
{
    Engine::GameObject& child = parent.CreateChild(name);
    child.AddComponent<Engine::RectTransform>().Stretch();
    return child;
}
}

BlackoutOverlap& BlackoutOverlap::Create(Engine::GameObject& parent)
{
    Engine::GameObject& root = FullScreenChild(parent, "BlackoutOverlap");
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& blurObject = FullScreenChild(root, "Blur");
    auto& raw = blurObject.AddComponent<Engine::RawImage>();
    raw.SetRaycastTarget(false);
    auto& blur = blurObject.AddComponent<Blur>();
    blur.SetImage(&raw);
    raw.SetEnabled(false);
    Engine::GameObject& tint = FullScreenChild(root, "Blackout");
    auto& image = tint.AddComponent<Engine::Image>();
    // The tint starts clear, so the first UpdateState blends in from no colour.
    image.SetColor(Engine::Color::Clear());
    auto& overlap = root.AddComponent<BlackoutOverlap>();
    overlap.SetParts(&group, &image, &blur);
    root.SetActive(false);
    return overlap;
}

void BlackoutOverlap::SetParts(Engine::CanvasGroup* canvasGroup, Engine::Image* blackoutImage, Blur* blur)
{
    _canvasGroup = canvasGroup;
    _blackoutImage = blackoutImage;
    _blur = blur;
    // Created can run while the component is being added, before it has a group, so the alpha is
    // zeroed here as well.
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
}

void BlackoutOverlap::Created()
{
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
}

void BlackoutOverlap::Show(float fadeDuration)
{
    // Killing a running fade-out also drops its completion, which would otherwise switch the
    // overlay off after it was shown again.
    _tweenerCanvasGroup.Kill();
    GetGameObject().SetActive(true);
    if (!_canvasGroup)
        return;
    _tweenerCanvasGroup = Engine::Tweens::Fade(*_canvasGroup, 1, fadeDuration).SetTimeBase(Engine::TimeBase::Real);
}

void BlackoutOverlap::Hide(float fadeDuration)
{
    _tweenerCanvasGroup.Kill();
    // Without a group there is nothing to fade, so the overlay goes off at once and the duration
    // is ignored.
    if (!_canvasGroup) {
        GetGameObject().SetActive(false);
        return;
    }
    // The object stays active until the alpha reaches 0, and the link to its lifetime keeps the
    // completion from touching a destroyed overlay.
    _tweenerCanvasGroup = Engine::Tweens::Fade(*_canvasGroup, 0, fadeDuration)
                              .SetTimeBase(Engine::TimeBase::Real)
                              .SetLink(GetLifetime().Token())
                              .OnComplete([this] { GetGameObject().SetActive(false); });
}

void BlackoutOverlap::UpdateState(Engine::Color color, bool blurEnabled, float fadeDuration)
{
    if (_blur)
        _blur->UpdateState(blurEnabled);
    _tweenerImageColor.Kill();
    if (_blackoutImage)
        _tweenerImageColor = Engine::Tweens::Tint(*_blackoutImage, color, fadeDuration);
}

void BlackoutOverlap::OnPointerClick(const Engine::PointerEventData&)
{
    OnClicked.Emit();
}

}
