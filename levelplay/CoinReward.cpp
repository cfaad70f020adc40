/*
 * Builds a coin pop-up, plays its clip and reports the end. Build assembles the object, Created
 * subscribes to the relay that announces the end of the clip, and TryAnimation stores the callback
 * and starts the clip. OnAnimComplete is the one exit: it calls back, then destroys the pop-up.
 */
#include "levelplay/CoinReward.h"

#include "core/markers/AnimStopAction.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace MyGame::LevelPlay {

CoinReward& CoinReward::Build(Engine::GameObject& parent)
{
    Engine::GameObject& root = Engine::Widgets::CreateElement(parent, "CoinReward", { 260, 100 });
    root.AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
    Engine::Image& coin = Engine::Widgets::CreateImage(root, "Coin", "ui/icon_coin", { 84, 84 });
    coin.GetRectTransform()->SetAnchoredPosition({ -70, 0 });
    Engine::Text& text = Engine::Widgets::CreateText(root, "Text", "", 64, { 170, 90 });
    text.SetFont("DejaVuSans-Bold");
    text.SetColor(Engine::Color::FromRgba8(0xff, 0xd8, 0x6b));
    text.GetRectTransform()->SetAnchoredPosition({ 50, 0 });
    // The relay is added before CoinReward, so that it is there when Created looks for it.
    root.AddComponent<Core::AnimStopAction>();
    root.AddComponent<Engine::Animator>("CoinReward");
    return root.AddComponent<CoinReward>();
}

void CoinReward::Created()
{
    if (auto* relay = GetGameObject().GetComponent<Core::AnimStopAction>())
        _animComplete = relay->OnAnimComplete.Add([this] { OnAnimComplete(); });
}

void CoinReward::TryAnimation(int coinCount, std::function<void()> onComplete)
{
    _onComplete = std::move(onComplete);
    if (Engine::GameObject* text = GetGameObject().FindChild("Text"))
        if (auto* label = text->GetComponent<Engine::Text>())
            label->SetText(Engine::Str("+", coinCount));
    auto* animator = GetGameObject().GetComponent<Engine::Animator>();
    // Without an animator or a live subscription no end would be announced, so the pop-up finishes
    // at once and the caller is not left waiting.
    if (!animator || !_animComplete.IsActive()) {
        OnAnimComplete();
        return;
    }
    animator->Play("BaseLayer.Move");
}

void CoinReward::OnAnimComplete()
{
    // The callback leaves the member and the subscription is dropped before the call, so a
    // repeated end cannot report twice.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    _animComplete.Reset();
    if (done)
        done();
    GetGameObject().Destroy();
}

}
