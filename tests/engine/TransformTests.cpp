/*
 * Checks how a transform combines its own position, rotation and scale with its parent's, in both
 * directions. Objects are made in a headless world and read back without running a frame, so each
 * result has to follow at once from the setters.
 */
#include "engine/Transform.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, ChildrenFollowTheirParents)
{
    Engine::Headless host;
    auto& parent = host.world.CreateObject("Parent");
    auto& child = parent.CreateChild("Child");
    parent.GetTransform().SetLocalPosition({ 10, 0, 1 });
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({ 2, 2, 1 });
    child.GetTransform().SetLocalPosition({ 1, 0, 0.5f });

    // The child's (1, 0) is scaled to (2, 0), turned to (0, 2), then shifted to (10, 2); z is 0.5
    // + 1.
    ExpectNear(child.GetTransform().GetPosition(), { 10, 2, 1.5f });
    ExpectNear(child.GetTransform().GetLossyScale(), { 2, 2, 1 });
    EXPECT_FLOAT_EQ(child.GetTransform().GetRotation(), 90);
    ExpectNear(child.GetTransform().InverseTransformPoint({ 10, 2, 1.5f }), { 0, 0, 0 });
    ExpectNear(parent.GetTransform().InverseTransformPoint({ 10, 2, 1.5f }), { 1, 0, 0.5f });

    child.GetTransform().SetPosition({ 8, 0, 1 });
    // Backwards: (8, 0) - (10, 0) = (-2, 0), turned by -90 to (0, 2), halved to (0, 1).
    ExpectNear(child.GetTransform().GetLocalPosition(), { 0, 1, 0 });
    ExpectNear(child.GetTransform().GetPosition(), { 8, 0, 1 });
}

TEST(Transform, CollapsedScaleMapsBackToTheOrigin)
{
    Engine::Headless host;
    auto& object = host.world.CreateObject("Flat");
    object.GetTransform().SetLocalScale({ 0, 0, 1 });
    // A zero scale has no inverse; dividing 3 by it would give infinity.
    ExpectNear(object.GetTransform().InverseTransformPoint({ 3, 4, 0 }), { 0, 0, 0 });
}

}
