/*
 * Checks that a point given in world space is tested against the box after the parent's scale, the
 * card's own rotation and the collider's offset are applied.
 */
#include "engine/backend/null/Headless.h"
#include "engine/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxCollider2D, HitsPointsInsideItsTurnedAndScaledBox)
{
    Engine::Headless host;
    auto& parent = host.world.CreateObject("Table");
    parent.GetTransform().SetLocalScale({ 0.5f, 0.5f, 1 });
    auto& card = parent.CreateChild("Card");
    card.GetTransform().SetLocalPosition({ 4, 2, 0 });
    auto& box = card.AddComponent<Engine::BoxCollider2D>();
    box.SetSize({ 2, 3 });
    // In the world: centred on (2, 1), 1 wide and 1.5 tall.
    EXPECT_TRUE(box.OverlapPoint({ 2, 1 }));
    // The exact corner counts as inside.
    EXPECT_TRUE(box.OverlapPoint({ 2.5f, 1.75f }));
    EXPECT_FALSE(box.OverlapPoint({ 2.6f, 1 }));

    // The quarter turn swaps the sides: x now spans 1.25 to 2.75 and y 0.5 to 1.5.
    card.GetTransform().SetLocalRotation(90);
    EXPECT_TRUE(box.OverlapPoint({ 2.7f, 1 }));
    EXPECT_FALSE(box.OverlapPoint({ 2, 1.6f }));

    // The offset is scaled and turned too, which moves the centre to (1.5, 1).
    box.SetOffset({ 0, 1 });
    EXPECT_TRUE(box.OverlapPoint({ 1.5f, 1 }));
    card.SetActive(false);
    EXPECT_FALSE(box.OverlapPoint({ 1.5f, 1 }));
}

}
