/*
 * Draws one shop cell from its own copy of the element's data and passes taps on to the shop's
 * handler. Initialize stores the handler and does the first full draw; later changes come in
 * through either UpdateData, and both end in Show, which derives the visible state from _data
 * alone. A cell without a name counts as empty: it shows no state and passes on no taps.
 */
#include "lobby/ShopElement.h"

#include "core/registry/Game.h"
#include "economy/ICustomization.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LocaleLoader.h"

#include <string>
#include <vector>

namespace MyGame::Lobby {

namespace {

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

}

// Each call adds another click handler to the button, so a second call on one cell would report a
// tap twice.
void ShopElement::Initialize(const Economy::CustomizationElement& data, ClickHandler onClick)
{
    _onClick = std::move(onClick);
    if (Engine::Button* button = buyButton.Get())
        button->OnClick.Add(GetLifetime().Token(), [this] {
            if (_onClick && !IsEmpty())
                _onClick(*this);
        });
    UpdateData(data, true);
    if (Engine::Animator* light = lightGO.Get())
        light->Play("Static");
}

void ShopElement::UpdateData(const Economy::CustomizationElement& data, bool isFull)
{
    _data = data;
    if (isFull)
        if (Engine::Image* picture = image.Get()) {
            picture->SetSpriteName(_data.Resource);
            picture->GetGameObject().SetActive(!_data.Resource.empty());
        }
    Show();
}

// Looks the element up again by type and name and redraws its state, leaving the picture as it is.
// If the lookup finds nothing, the old data stays.
void ShopElement::UpdateData()
{
    if (IsEmpty())
        return Show();
    if (Economy::ICustomization* customization = Core::Game::Customization())
        if (auto fresh = customization->GetElement(_data.Type, _data.Name))
            _data = *fresh;
    Show();
}

// At most one of the five state objects shows. An unowned element with ReceiveType Price and Value
// 500 shows buyGO alone, with 500 as its price text.
void ShopElement::Show()
{
    const bool empty = IsEmpty();
    const bool owned = !empty && _data.IsBought;
    SetShown(activeGO, owned && _data.IsCurrent);
    SetShown(useGO, owned && !_data.IsCurrent);
    SetShown(buyGO, !empty && !owned && _data.ReceiveType == Economy::ReceiveType::Price);
    SetShown(advertiseGO, !empty && !owned && _data.ReceiveType == Economy::ReceiveType::Advertise);
    SetShown(lockGO, !empty && !owned && _data.ReceiveType == Economy::ReceiveType::UnlockLevel);
    if (Engine::Text* text = price.Get())
        text->SetText(std::to_string(_data.Value));
    if (Engine::Text* text = lockText.Get()) {
        auto* loader = text->GetGameObject().GetComponent<Services::LocaleLoader>();
        if (!loader)
            loader = &text->GetGameObject().AddComponent<Services::LocaleLoader>();
        loader->Fill("str_lobby_shop_button_lock_levels", std::vector<std::string> { std::to_string(_data.Value) });
    }
    if (Engine::Button* button = buyButton.Get())
        button->SetInteractable(!empty);
}

void ShopElement::SetLight()
{
    if (Engine::Animator* light = lightGO.Get())
        light->Play("ReceiveStatic");
}

}
