/*
 * Follows pointer input from the raycast that finds the targets to the clicks, drags and sprite
 * changes it causes. A shared stage builds a small screen in a headless host; tests either let the
 * scene driver tap and drag by object name or queue raw pointer events and step the frame driver
 * themselves. Queued events take effect in the next step, in the order they were pushed, so
 * several of them can be made to fall into one frame.
 */
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector2;

// Keeps the order of the hits, which is what the raycast test is about.
std::vector<std::string> Names(const std::vector<Engine::Graphic*>& hits)
{
    std::vector<std::string> names;
    for (const auto* hit : hits)
        names.push_back(hit->GetGameObject().GetName());
    return names;
}

// A full-screen backdrop with a centred panel in front and a button on the panel.
struct Stage {
    // The members below are built from top to bottom and each uses earlier ones, so their order
    // must be kept. The host comes first and so is destroyed last, after everything that refers to
    // its world.
    Engine::Headless host;
    Engine::SceneDriver scene { host.world, host.driver, host.backend };
    GameObject& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas", 0, 0);
    // Made before the panel so that it lies behind it. MakeBackdrop runs while the later members
    // do not exist yet, and may use nothing but the canvas and what stands above it.
    Engine::Image& backdrop = MakeBackdrop();
    Engine::Image& panel = Engine::Widgets::CreateImage(canvas, "Panel", "", { 600, 600 });
    Engine::Image& buttonImage = Engine::Widgets::CreateImage(panel.GetGameObject(), "Button", "", { 200, 100 });
    Engine::Button& button = buttonImage.GetGameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    // The listener holds a pointer to this stage, so a stage must stay where it was built and must
    // not be copied. As the last member the subscription ends first, before the counter and the
    // button go.
    Engine::Subscription clicked = button.OnClick.Add([this] { ++clicks; });

    Engine::Image& MakeBackdrop()
    {
        auto& image = Engine::Widgets::CreateImage(canvas, "Backdrop", "", {});
        // Stretching makes the image fill its canvas, which is why no size is given when it is
        // created.
        image.GetRectTransform()->Stretch();
        return image;
    }
    Engine::EventSystem& Events() { return Engine::EventSystem::Ensure(host.world); }
    Vector2 Centre() const { return { 540, 960 }; }
};

TEST(Raycast, FindsTargetsFrontToBackThroughGroupsAndCanvases)
{
    Stage stage;
    using List = std::vector<std::string>;
    // Front to back means that a child comes before its parent and a later sibling before an
    // earlier one.
    EXPECT_EQ(Names(stage.Events().Raycast(stage.Centre())), (List { "Button", "Panel", "Backdrop" }));
    EXPECT_EQ(Names(stage.Events().Raycast({ 10, 10 })), (List { "Backdrop" }));

    // An invisible group still catches pointers; one that does not block lets them through.
    auto& group = stage.panel.GetGameObject().AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0);
    EXPECT_EQ(Names(stage.Events().Raycast(stage.Centre())), (List { "Button", "Panel", "Backdrop" }));
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(Names(stage.Events().Raycast(stage.Centre())), (List { "Backdrop" }));
    group.SetBlocksRaycasts(true);

    // Takes the panel itself out of the raycast but not its children: once the button is active
    // again it is still hit, as the next lists show.
    stage.panel.SetRaycastTarget(false);
    stage.buttonImage.GetGameObject().SetActive(false);
    EXPECT_EQ(Names(stage.Events().Raycast(stage.Centre())), (List { "Backdrop" }));
    stage.buttonImage.GetGameObject().SetActive(true);

    // A canvas of a higher order lies in front, whatever was made first.
    GameObject& top = Engine::Widgets::CreateCanvas(stage.host.world, "Top", 5, 0);
    auto& cover = Engine::Widgets::CreateImage(top, "Cover", "", { 50, 50 });
    (void)cover;
    EXPECT_EQ(Names(stage.Events().Raycast(stage.Centre())), (List { "Cover", "Button", "Backdrop" }));
    // With order -1 the second canvas falls behind the first, so its image comes after even the
    // backdrop.
    top.GetComponent<Engine::Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(Names(stage.Events().Raycast(stage.Centre())), (List { "Button", "Backdrop", "Cover" }));
}

TEST(Button, ClicksOnlyWhenTappedWhileInteractable)
{
    Stage stage;
    EXPECT_TRUE(stage.scene.Tap("Button"));
    EXPECT_EQ(stage.clicks, 1);

    // Pressed, then released away from it: no click.
    stage.host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerDown, stage.Centre()));
    stage.host.driver.Step(1);
    EXPECT_EQ(stage.button.GetState(), Engine::Button::State::Pressed);
    // The release lands on the backdrop. The press still ends and the button returns to normal,
    // but a click needs press and release on the button.
    stage.host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerUp, { 10, 10 }));
    stage.host.driver.Step(1);
    EXPECT_EQ(stage.clicks, 1);
    EXPECT_EQ(stage.button.GetState(), Engine::Button::State::Normal);

    // A group that is not interactable greys the button out; it still takes the tap.
    auto& group = stage.panel.GetGameObject().AddComponent<Engine::CanvasGroup>();
    group.SetInteractable(false);
    // A change of the group shows in the button's state after a step.
    stage.host.driver.Step(1);
    EXPECT_EQ(stage.button.GetState(), Engine::Button::State::Disabled);
    // Tap reports that the button was reached, not that it clicked, so it succeeds while the
    // counter stays at 1.
    EXPECT_TRUE(stage.scene.Tap("Button"));
    EXPECT_EQ(stage.clicks, 1);

    group.SetInteractable(true);
    // The group is switched on again first, so here the button's own setting is the one that
    // blocks the click.
    stage.button.SetInteractable(false);
    stage.scene.TapAt(stage.Centre());
    EXPECT_EQ(stage.clicks, 1);
    stage.button.SetInteractable(true);

    // Losing the focus mid-press ends the press without a click.
    stage.host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerDown, stage.Centre()));
    stage.host.driver.Step(1);
    // Focus loss and release fall into the same frame and are handled in this order. The release
    // is over the button and would count as a click if the press had not been ended before it.
    stage.host.backend.Push(Engine::InputEvent::Of(Engine::InputEventType::FocusLost));
    stage.host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerUp, stage.Centre()));
    stage.host.driver.Step(1);
    EXPECT_EQ(stage.clicks, 1);
}

TEST(Button, SwapsSpritesAndLowersItsChildrenWhilePressed)
{
    Stage stage;
    stage.button.SetTransition(Engine::Button::Transition::SpriteSwap);
    stage.button.SetSprites("ui/button_green_normal", "ui/button_green_pressed", "ui/button_green_disabled");
    stage.button.SetPressedChildOffset(7);
    auto& label = Engine::Widgets::CreateElement(stage.buttonImage.GetGameObject(), "Label");
    stage.host.driver.Step(1);
    // The resting height is read from the layout, so the checks below depend on the offset alone.
    float restY = label.GetTransform().GetLocalPosition().y;
    EXPECT_EQ(stage.buttonImage.GetSpriteName(), "ui/button_green_normal");

    stage.host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerDown, stage.Centre()));
    stage.host.driver.Step(1);
    EXPECT_EQ(stage.buttonImage.GetSpriteName(), "ui/button_green_pressed");
    // Lowering by 7 means subtracting from y, because y grows upwards here.
    EXPECT_FLOAT_EQ(label.GetTransform().GetLocalPosition().y, restY - 7);

    stage.host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerUp, stage.Centre()));
    stage.host.driver.Step(1);
    EXPECT_EQ(stage.buttonImage.GetSpriteName(), "ui/button_green_normal");
    // The offset is taken back on release; were it left in place, the label would sink further
    // with each press.
    EXPECT_FLOAT_EQ(label.GetTransform().GetLocalPosition().y, restY);

    stage.button.SetInteractable(false);
    // No step comes before this check, so the sprite changes inside SetInteractable.
    EXPECT_EQ(stage.buttonImage.GetSpriteName(), "ui/button_green_disabled");
}

// Records the drag events of a list behind the button.
class DragRecorder : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    std::vector<std::string> events;
    void OnBeginDrag(const Engine::PointerEventData& data) override { events.push_back("begin " + X(data)); }
    void OnDrag(const Engine::PointerEventData& data) override { events.push_back("drag " + X(data)); }
    void OnEndDrag(const Engine::PointerEventData& data) override { events.push_back("end " + X(data)); }

private:
    // Writes the way from the press point and the move since the last event, each cut to a whole
    // number. A press at 540 that has reached 640 in a single move gives "100/100".
    static std::string X(const Engine::PointerEventData& data)
    {
        return std::to_string(static_cast<int>(data.position.x - data.pressPosition.x)) + "/"
            + std::to_string(static_cast<int>(data.delta.x));
    }
};

TEST(EventSystem, DragsGoToTheDraggableAncestorAndCancelTheClick)
{
    Stage stage;
    // The recorder sits on the panel, the parent of the button. A drag that begins on the button
    // has to climb to the panel to find a handler.
    auto& recorder = stage.panel.GetGameObject().AddComponent<DragRecorder>();
    // Below the threshold a wobble is still a tap.
    stage.scene.DragAt(stage.Centre(), { 6, 0 }, 2);
    EXPECT_EQ(stage.clicks, 1);
    EXPECT_TRUE(recorder.events.empty());

    EXPECT_TRUE(stage.scene.Drag("Button", { 300, 0 }, 3));
    EXPECT_EQ(stage.clicks, 1);
    // 300 pixels in 3 moves are 100 each. The first move passes the threshold and gives both a
    // begin and a drag, and the end carries no movement of its own. The click count above stays at
    // 1, since a drag takes the click away from the button.
    EXPECT_EQ(recorder.events,
        (std::vector<std::string> { "begin 100/100", "drag 100/100", "drag 200/100", "drag 300/100", "end 300/0" }));

    // Focus lost mid-drag ends it.
    recorder.events.clear();
    stage.host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerDown, stage.Centre()));
    stage.host.backend.Push(Engine::InputEvent::Pointer(Engine::InputEventType::PointerMove, { 640, 960 }));
    stage.host.backend.Push(Engine::InputEvent::Of(Engine::InputEventType::FocusLost));
    // One step handles the press, the move and the focus loss together.
    stage.host.driver.Step(1);
    // No release was pushed, yet the drag gets its end at the last known position, so a handler
    // can count on an end for the begin it saw.
    EXPECT_EQ(recorder.events, (std::vector<std::string> { "begin 100/100", "drag 100/100", "end 100/0" }));
}

TEST(SceneDriver, RefusesTapsThatCannotReachTheirObject)
{
    Stage stage;
    Engine::LogCapture log;
    EXPECT_FALSE(stage.scene.Tap("Missing"));
    EXPECT_TRUE(log.Contains("no active object named 'Missing'"));

    GameObject& top = Engine::Widgets::CreateCanvas(stage.host.world, "Top", 5, 0);
    // At 400 by 400 on a canvas of higher order this hides the whole 200 by 100 button, so a tap
    // at the button would hit the wrong object.
    Engine::Widgets::CreateImage(top, "Cover", "", { 400, 400 });
    EXPECT_FALSE(stage.scene.IsTappable("Button"));
    EXPECT_FALSE(stage.scene.Tap("Button"));
    // The warning names the object in the way, which tells the writer of a test why the tap was
    // refused.
    EXPECT_TRUE(log.Contains("lands on 'Cover'"));
    EXPECT_EQ(stage.clicks, 0);
}

}
