/*
 * Runs game objects and their components inside a headless host and checks which callbacks come,
 * and in what order. The probes of a test write lines into the journal of the fixture, the driver
 * moves the world on frame by frame, and the test compares what was written since the journal was
 * last taken. Lines from the set-up therefore have to be taken away before the part under test.
 * Creating, enabling and disabling report at once, while start, update, focus events and the end
 * of a destroyed object need a step of the driver.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/WeakRef.h"
#include "engine/backend/null/Headless.h"
#include "tests/engine/helpers/Probe.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using TestHelpers::Journal;
using TestHelpers::Lines;
using TestHelpers::Probe;

struct GameObjectTest : ::testing::Test {
    // Declared before the host so that it is destroyed after it: the probes in the host's world
    // write to this journal, which has to outlive them.
    Journal journal;
    Engine::Headless host;

    Probe& AddProbe(Engine::GameObject& object, const std::string& name)
    {
        return object.AddComponent<Probe>(journal, name);
    }
    // The event is just queued here; the probes hear of it in the next step, so a test pushes
    // first and steps afterwards.
    void Push(Engine::InputEventType type) { host.backend.Push(Engine::InputEvent::Of(type)); }
};

TEST_F(GameObjectTest, LifeCycleOrder)
{
    auto& object = host.world.CreateObject("A");
    auto& probe = AddProbe(object, "a");
    // Both lines are written inside AddComponent, before any frame has run.
    EXPECT_EQ(journal.Take(), (Lines { "a:created", "a:enabled" }));

    host.driver.Step(2);
    // Start belongs to the first frame alone, so two steps give one start and two updates.
    EXPECT_EQ(journal.Take(), (Lines { "a:start", "a:update", "a:update" }));

    Push(Engine::InputEventType::FocusLost);
    host.driver.Step();
    Push(Engine::InputEventType::FocusRegained);
    host.driver.Step();
    // Queued input is handed out before the updates of the same frame, which puts the focus line
    // ahead of the update line.
    EXPECT_EQ(journal.Take(), (Lines { "a:focus-lost", "a:update", "a:focus-regained", "a:update" }));

    probe.SetEnabled(false);
    host.driver.Step();
    probe.SetEnabled(true);
    // The step between the two changes leaves no update line because the probe is off. No step
    // follows the second change, so the enabled line must come from SetEnabled itself.
    EXPECT_EQ(journal.Take(), (Lines { "a:disabled", "a:enabled" }));

    // Destroy marks the object and leaves the callbacks to the next step. That step writes
    // disabled and destroyed but no update, so a marked object takes no further part in the frame.
    object.Destroy();
    EXPECT_TRUE(journal.Take().empty()) << "destruction waits for the safe point";
    host.driver.Step();
    EXPECT_EQ(journal.Take(), (Lines { "a:disabled", "a:destroyed" }));
}

TEST_F(GameObjectTest, UpdatesRunInCreationOrderAndNewComponentsStartBeforeTheirFirstUpdate)
{
    auto& first = AddProbe(host.world.CreateObject("First"), "first");
    AddProbe(host.world.CreateObject("Second"), "second");
    // Adds a component while the start round is still running, to show that the round takes in
    // newcomers.
    first.onStart = [this](Probe& self) { AddProbe(self.GetGameObject(), "from-start"); };
    first.onUpdate = [this](Probe& self) {
        // Without this condition another component would be added in each frame, and the second
        // step could not be compared with a fixed list.
        if (self.updates == 1)
            AddProbe(self.GetGameObject(), "from-update");
    };
    journal.Take();

    host.driver.Step();
    // A component added during the start round joins its end: from-start starts after second and
    // is updated in the same frame, also after second. The one added during the updates is created
    // and enabled at once but gets neither start nor update yet. It has missed the start round,
    // and an update before its start would break the order.
    EXPECT_EQ(journal.Take(),
        (Lines { "first:start", "from-start:created", "from-start:enabled", "second:start", "from-start:start",
            "first:update", "from-update:created", "from-update:enabled", "second:update", "from-start:update" }));
    host.driver.Step();
    EXPECT_EQ(journal.Take(),
        (Lines { "from-update:start", "first:update", "second:update", "from-start:update", "from-update:update" }));
}

TEST_F(GameObjectTest, InactiveObjectsWaitAndActivationReachesChildren)
{
    auto& parent = host.world.CreateObject("Parent");
    auto& child = parent.CreateChild("Child");
    parent.SetActive(false);
    AddProbe(child, "child");
    // A component under an inactive parent is created but not enabled, and its start is put off as
    // well.
    EXPECT_EQ(journal.Take(), (Lines { "child:created" }));
    EXPECT_FALSE(child.IsActiveInHierarchy());
    // The child keeps its own flag. It is inactive just because its parent is, which is why
    // activating the parent is enough to bring it back.
    EXPECT_TRUE(child.IsActiveSelf());

    host.driver.Step();
    EXPECT_TRUE(journal.Take().empty());

    parent.SetActive(true);
    host.driver.Step();
    parent.SetActive(false);
    // One comparison covers three actions: activation enables the child's probe, the step gives it
    // the delayed start and its first update, and deactivation disables it without waiting for a
    // step.
    EXPECT_EQ(journal.Take(), (Lines { "child:enabled", "child:start", "child:update", "child:disabled" }));
}

TEST_F(GameObjectTest, DestroyingAParentDestroysItsChildrenParentsFirst)
{
    auto& parent = host.world.CreateObject("Parent");
    auto& child = parent.CreateChild("Child");
    auto& grandchild = child.CreateChild("Grandchild");
    AddProbe(parent, "parent");
    AddProbe(grandchild, "grandchild");
    auto& childProbe = AddProbe(child, "child");
    auto weakChild = Engine::RefTo(childProbe);
    host.driver.Step();
    journal.Take();

    parent.Destroy();
    // The mark reaches the whole subtree inside Destroy, before any step. Lookups by name and weak
    // references treat the objects as gone from then on, although their callbacks are still to
    // come.
    EXPECT_TRUE(grandchild.IsDestroyed());
    EXPECT_FALSE(weakChild) << "a weak reference lets go as soon as the object is destroyed";
    EXPECT_EQ(host.world.FindObject("Child"), nullptr);
    host.driver.Step();
    // All disabled lines come before the first destroyed line, and both rounds go from parent to
    // child. The grandchild's probe was added before the child's, so the order follows the tree
    // and not the time of adding.
    EXPECT_EQ(journal.Take(),
        (Lines { "parent:disabled", "child:disabled", "grandchild:disabled", "parent:destroyed", "child:destroyed",
            "grandchild:destroyed" }));
    EXPECT_EQ(host.world.GetObjectCount(), 0u);
}

// An object destroying itself from its own Update keeps running that Update safely (the
// sanitizer build would catch a use after free), and its later components get no update.
TEST_F(GameObjectTest, ObjectCanDestroyItselfFromItsOwnCallback)
{
    auto& object = host.world.CreateObject("Self");
    auto& killer = AddProbe(object, "killer");
    AddProbe(object, "neighbour");
    host.driver.Step();
    journal.Take();

    killer.onUpdate = [this](Probe& self) {
        self.GetGameObject().Destroy();
        // Reads the name after Destroy, so the object has to stay usable until its callback has
        // returned.
        journal.Add("after-destroy:" + self.GetGameObject().GetName());
    };
    host.driver.Step();
    EXPECT_EQ(journal.Take(),
        (Lines { "killer:update", "after-destroy:Self", "killer:disabled", "neighbour:disabled", "killer:destroyed",
            "neighbour:destroyed" }));
    // A further step shows that the teardown callbacks ran once and are not repeated.
    host.driver.Step();
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(GameObjectTest, ListenersBoundToAComponentStopWhenItsObjectIsDestroyed)
{
    Engine::Event<> event;
    auto& object = host.world.CreateObject("Listener");
    auto& probe = AddProbe(object, "listener");
    int heard = 0;
    // The listener is tied to the lifetime of the probe by its token, so nothing has to remove it
    // by hand.
    event.Add(probe.GetLifetime().Token(), [&] { ++heard; });
    event.Emit();
    object.Destroy();
    // This emit comes after Destroy but before the safe point. It is not heard, so the lifetime
    // ends with the mark and not with the later removal; just the first of the three emits counts.
    event.Emit();
    host.driver.Step();
    event.Emit();
    EXPECT_EQ(heard, 1);
}

TEST_F(GameObjectTest, TreeMovesKeepOrderAndRefuseCycles)
{
    auto& a = host.world.CreateObject("A");
    auto& b = a.CreateChild("B");
    auto& c = a.CreateChild("C");
    auto& d = b.CreateChild("D");
    EXPECT_EQ(a.FindChild("B/D"), &d);
    EXPECT_EQ(a.FindChild("B/X"), nullptr);

    b.SetAsLastSibling();
    // Moving B to the end turns B, C into C, B. Sibling indices count from zero, so B is now at 1.
    EXPECT_EQ(a.GetChildren(), (std::vector<Engine::GameObject*> { &c, &b }));
    EXPECT_EQ(b.GetSiblingIndex(), 1);

    Engine::LogCapture log;
    // D lies below B, which lies below A, so this move would close a loop. It is refused with a
    // warning and A stays a root.
    a.SetParent(&d);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "lies below it"), 1);

    // A null parent turns D into a root object, placed behind the existing root A.
    d.SetParent(nullptr);
    EXPECT_EQ(d.GetParent(), nullptr);
    EXPECT_TRUE(b.GetChildren().empty());
    EXPECT_EQ(host.world.GetRootObjects(), (std::vector<Engine::GameObject*> { &a, &d }));
}

TEST_F(GameObjectTest, SearchesSkipInactiveObjectsUnlessAsked)
{
    auto& root = host.world.CreateObject("Root");
    auto& hidden = root.CreateChild("Hidden");
    auto& shown = AddProbe(root.CreateChild("Shown"), "shown");
    auto& inHidden = AddProbe(hidden, "hidden");
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponentsInChildren<Probe>(), (std::vector<Probe*> { &shown }));
    // The hidden probe was added last but is listed first: results follow the order of the
    // children in the tree.
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(Engine::Search::IncludeInactive),
        (std::vector<Probe*> { &inHidden, &shown }));
    EXPECT_EQ(host.world.FindComponent<Probe>(), &shown);
    EXPECT_EQ(host.world.FindComponents<Probe>(Engine::Search::IncludeInactive).size(), 2u);
    // The search upwards begins at the object itself and finds the probe although that object is
    // inactive.
    EXPECT_EQ(hidden.GetComponentInParent<Probe>(), &inHidden);
}

TEST_F(GameObjectTest, AFailingCallbackIsLoggedAndTheFrameGoesOn)
{
    auto& failing = AddProbe(host.world.CreateObject("Faulty"), "faulty");
    AddProbe(host.world.CreateObject("Healthy"), "healthy");
    failing.onUpdate = [](Probe&) { throw std::runtime_error("bad state"); };
    Engine::LogCapture log;
    host.driver.Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Faulty: Update failed: bad state"), 1);
    // The healthy object was created second, so its update comes after the exception; finding it
    // as the last line proves that the frame was not cut short.
    EXPECT_EQ(journal.Take().back(), "healthy:update");
}

}
