/*
 * Slides the lobby's pages sideways and keeps the tab buttons in step with them. Taps arrive
 * through Show and drags through OnDrag and OnEndDrag; all of them lead to Place, which computes
 * the position of the contents from _currentIndexTab and then sets or animates the buttons. Tab
 * changes also go through Announce, which updates the back action, the listeners and the tutorial.
 * Created has to find the widths before Start places the first page. _tweens holds the running
 * animations, which each new placement replaces.
 */
#include "lobby/TabsController.h"

#include "core/markers/CanvasIdentifier.h"
#include "core/registry/Game.h"
#include "core/scenes/BackButton.h"
#include "core/tutorial/ITutorialController.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "windows/ControlSwipe.h"

#include <algorithm>
#include <cmath>

namespace MyGame::Lobby {

namespace {

// Gives GetCurrentTabName something lasting to return by reference when the index fits no tab.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

void SetLocalX(Engine::GameObject& object, float x)
{
    Engine::Vector3 position = object.GetTransform().GetLocalPosition();
    object.GetTransform().SetLocalPosition({ x, position.y, position.z });
}

void SetLocalY(Engine::GameObject& object, float y)
{
    Engine::Vector3 position = object.GetTransform().GetLocalPosition();
    object.GetTransform().SetLocalPosition({ position.x, y, position.z });
}

}

void TabsController::Created()
{
    Engine::World& world = GetWorld();
    // Place and PlaceButtons divide by this width, hence the floor of one pixel.
    _distance = std::max(static_cast<float>(world.GetScreen().GetWidth()), 1.0f);
    // Without the main canvas marker the tabs switch only by their buttons, every page at x 0.
    Core::CanvasIdentifier* canvas = world.FindComponent<Core::CanvasIdentifier>();
    if (!canvas)
        return;
    if (auto* swipe = canvas->GetGameObject().GetComponent<Zembra::Main::Windows::ControlSwipe>())
        _controlSwipe = Engine::RefTo(*swipe);
    if (auto* scaler = canvas->GetGameObject().GetComponent<Engine::CanvasScaler>())
        _defaultDistance = scaler->GetReferenceResolution().x;
    // Comes last because it subscribes to the swipe control found above.
    Unlock();
}

void TabsController::Start()
{
    // All buttons start lowered and transparent; the Place call below then raises the one at index
    // 1.
    for (const TabElement& element : elements) {
        if (Engine::GameObject* button = element.TabButton.Get())
            SetLocalY(*button, TAB_BUTTON_DOWN_POSITION);
        SetTabAlpha(element, 0);
    }
    if (Engine::GameObject* contents = tabContents.Get())
        contents->GetTransform().SetLocalPosition({ 0, 0, 0 });
    _currentIndexTab = 1;
    Place(0, false, 0);
    if (Engine::Button* button = shopButton.Get()) {
        button->OnClick.Clear();
        button->OnClick.Add(GetLifetime().Token(), [this] { ShowShop(true); });
    }
    if (Engine::Button* button = homeButton.Get()) {
        button->OnClick.Clear();
        button->OnClick.Add(GetLifetime().Token(), [this] { ShowHome(true); });
    }
}

// The swipe handlers and the back action all capture this controller, so they are withdrawn before
// it goes.
void TabsController::Destroyed()
{
    Lock();
    if (_backAction)
        if (Core::BackButton* back = Core::BackButton::Instance())
            back->EscapeActions.Remove(*_backAction);
    _backAction.reset();
}

void TabsController::Lock()
{
    _swipeHandlers.Clear();
}

// Calling this while already subscribed does nothing, so one drag is never handled twice.
void TabsController::Unlock()
{
    Zembra::Main::Windows::ControlSwipe* swipe = _controlSwipe.Get();
    // A lobby without its swipe control has nothing to follow.
    if (!swipe || !_swipeHandlers.IsEmpty())
        return;
    _swipeHandlers += swipe->OnDragEvent.Add([this](float delta, bool isSwipe) { OnDrag(delta, isSwipe); });
    _swipeHandlers += swipe->OnEndDragEvent.Add([this](float delta, bool isSwipe) { OnEndDrag(delta, isSwipe); });
}

const std::string& TabsController::GetCurrentTabName() const
{
    // The index can lie outside the list, for example 1 with a single tab.
    if (_currentIndexTab < 0 || _currentIndexTab >= static_cast<int>(elements.size()))
        return EmptyName();
    return elements[static_cast<std::size_t>(_currentIndexTab)].Name;
}

void TabsController::Show(const std::string& name, bool isAnim)
{
    auto found = std::find_if(
        elements.begin(), elements.end(), [&name](const TabElement& element) { return element.Name == name; });
    // An unknown name selects index 1, the tab Start opens on.
    _currentIndexTab = found == elements.end() ? 1 : static_cast<int>(found - elements.begin());
    Place(0, isAnim, timeAnimation);
    Announce(name);
}

void TabsController::OnDrag(float delta, bool isSwipe)
{
    if (isSwipe)
        ChangeByDirection(delta);
    else
        Place(delta, false, 0);
}

// A drag that ends without a swipe keeps the tab and lets its page slide back into place.
void TabsController::OnEndDrag(float delta, bool isSwipe)
{
    if (isSwipe)
        ChangeByDirection(delta);
    else
        Place(0, true, timeAnimation);
}

// A negative delta goes to the next tab, a positive one to the previous. At either end the index
// stays, yet Place still runs and brings a dragged page back.
void TabsController::ChangeByDirection(float delta)
{
    const int last = static_cast<int>(elements.size()) - 1;
    if (delta < 0 && _currentIndexTab < last)
        ++_currentIndexTab;
    else if (delta > 0 && _currentIndexTab > 0)
        --_currentIndexTab;
    Announce(GetCurrentTabName());
    Place(0, true, timeAnimation);
}

// The shift is in screen pixels, the target in canvas units. With a screen 1080 pixels wide, a
// reference width of 720, tab 1 and a shift of -270, the target is -270 × 720 / 1080 - 720 = -900.
// Dragging past the first or last tab moves the page half as far: a shift of 270 on tab 0 gives
// 135 × 720 / 1080 = 90.
void TabsController::Place(float shift, bool animated, float time)
{
    const int last = static_cast<int>(elements.size()) - 1;
    const bool pastAnEnd = (shift > 0 && _currentIndexTab == 0) || (shift < 0 && _currentIndexTab == last);
    const float a = pastAnEnd ? shift / 2 : shift;
    const float target = a * _defaultDistance / _distance - _defaultDistance * static_cast<float>(_currentIndexTab);
    // Running moves and fades stop first, or they would go on changing the positions and alphas
    // set below.
    for (Engine::Tween& tween : _tweens)
        tween.Kill();
    _tweens.clear();
    if (Engine::GameObject* contents = tabContents.Get()) {
        if (animated) {
            Engine::Vector3 position = contents->GetTransform().GetLocalPosition();
            _tweens.push_back(
                Engine::Tweens::Move(*contents, { target, position.y, position.z }, time, Engine::Space::Local));
        } else {
            SetLocalX(*contents, target);
        }
    }
    if (animated) {
        if (Services::AudioManager* audio = Services::AudioManager::Instance())
            audio->PlaySound("audio_swipe");
        DisableInputFor(time);
        AnimateButtons(time);
    } else if (shift == 0) {
        // A change at once sets every tab's button, so the one left behind goes down too.
        AnimateButtons(0);
    } else if (!pastAnEnd) {
        // Past an end there is no neighbour to blend with, so the buttons are left as they are.
        PlaceButtons(shift);
    }
}

void TabsController::PlaceButtons(float shift)
{
    const float p = std::min(std::abs(shift) / _distance, 1.0f);
    auto place = [this](int index, float y, float alpha) {
        if (index < 0 || index >= static_cast<int>(elements.size()))
            return;
        const TabElement& element = elements[static_cast<std::size_t>(index)];
        if (Engine::GameObject* button = element.TabButton.Get())
            SetLocalY(*button, y);
        SetTabAlpha(element, alpha);
    };
    place(_currentIndexTab, TAB_BUTTON_UP_POSITION - 40 * p, 1 - p);
    if (shift < 0)
        place(_currentIndexTab + 1, TAB_BUTTON_DOWN_POSITION + 40 * p, p);
    else if (shift > 0)
        place(_currentIndexTab - 1, TAB_BUTTON_DOWN_POSITION + 40 * p, p);
}

// Covers every tab, not just the two involved in a change, because a drag or an animation cut
// short may have left others part way. The tweens join _tweens so that the next Place can stop
// them.
void TabsController::AnimateButtons(float time)
{
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const TabElement& element = elements[i];
        const bool current = static_cast<int>(i) == _currentIndexTab;
        if (Engine::GameObject* button = element.TabButton.Get()) {
            Engine::Vector3 position = button->GetTransform().GetLocalPosition();
            _tweens.push_back(Engine::Tweens::Move(*button,
                { position.x, current ? TAB_BUTTON_UP_POSITION : TAB_BUTTON_DOWN_POSITION, position.z }, time,
                Engine::Space::Local));
        }
        const float alpha = current ? 1.0f : 0.0f;
        for (Engine::Image* image : { element.LightImage.Get(), element.ButtonImage.Get(), element.IconImage.Get() })
            if (image)
                _tweens.push_back(Engine::Tweens::Fade(*image, alpha, time));
        if (Engine::Text* text = element.Text.Get())
            _tweens.push_back(Engine::Tweens::Fade(*text, alpha, time));
    }
}

void TabsController::SetTabAlpha(const TabElement& element, float alpha)
{
    for (Engine::Image* image : { element.LightImage.Get(), element.ButtonImage.Get(), element.IconImage.Get() })
        if (image)
            image->SetAlpha(alpha);
    if (Engine::Text* text = element.Text.Get())
        text->SetAlpha(alpha);
}

void TabsController::DisableInputFor(float seconds)
{
    Engine::CanvasGroup* group = inputGroup.Get();
    if (!group)
        return;
    group->SetInteractable(false);
    // One timer for overlapping changes, restarted, so input never comes back early.
    _inputTimer.Stop();
    _inputTimer = DoActionAfterDelay(seconds, [this] {
        // The group is fetched again here, as it may be gone by the time the timer fires.
        if (Engine::CanvasGroup* canvas = inputGroup.Get())
            canvas->SetInteractable(true);
    });
}

// Removing the old action first means this controller holds at most one, even when the shop is
// announced twice in a row. The shop alone pushes one; running it shows the home tab, whose own
// announcement clears it.
void TabsController::Announce(const std::string& name)
{
    Core::BackButton* back = Core::BackButton::Instance();
    if (back && _backAction)
        back->EscapeActions.Remove(*_backAction);
    _backAction.reset();
    if (back && name == TAB_SHOP_NAME)
        _backAction = back->EscapeActions.Push(GetLifetime().Token(), [this] { ShowHome(true); });
    OnChangeTab.Emit(name);
    // The tab name becomes part of the state name: Shop gives OpenShop.
    if (Tutorial::ITutorialController* tutorial = Core::Game::Tutorial())
        tutorial->SetNextState("Open" + name);
}

}
