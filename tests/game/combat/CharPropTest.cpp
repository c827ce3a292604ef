/*
 * Tests the aiming line that stretches forward from a character through its local z scale. The
 * first test measures the line against a wall, under a scaled parent, with nothing in the way, and
 * then after a hit reaction. The second checks which layer bits the block flags produce.
 */
#include <gtest/gtest.h>

#include "game/actors/UCharProp_LineSingle.h"
#include "tests/game/combat/CombatTestKit.h"

namespace {

using CharPropTest = CombatTest;

TEST_F(CharPropTest, AimingLineEndsAtTheFirstWall) {
    UTest_Monster* monster = SpawnMonster({0, 0, 0});
    InstantiateJson(R"({"name": "Wall", "transform": {"position": [0, 0.5, 3.65]},
        "components": [{"type": "BoxCollider", "size": [4, 2, 0.3]}]})");
    qv::GameObject* aim = InstantiateJson(R"({"name": "Aim", "transform": {"position": [0, 0.5, 0]},
        "components": [{"type": "UCharProp_LineSingle"}]})",
                                          &monster->transform());
    // The child's height of 0.25 doubles to 0.5 under the scale of 2, level with the first line,
    // and x = 1 is still within the wall's half width of 2.
    qv::GameObject* pivot =
        InstantiateJson(R"({"name": "Pivot", "transform": {"position": [1, 0, 0], "scale": [2, 2, 2]},
        "children": [{"name": "Aim", "transform": {"position": [0, 0.25, 0]}, "components": [{"type": "UCharProp_LineSingle"}]}]})",
                        &monster->transform());
    ASSERT_TRUE(aim && pivot);
    qv::Transform* scaledAim = pivot->transform().Find("Aim");
    Step();
    Step();  // colliders enter the collision world on the first step
    monster->transform().SetPosition({0, 0, 0.0001f});
    Step();
    // The wall's near face is at 3.65 - 0.3 / 2 = 3.5; under the scale of 2 the same length needs
    // a local scale of 1.75.
    EXPECT_NEAR(aim->transform().localScale().z, 3.5f, 1e-2f);
    EXPECT_NEAR(scaledAim->localScale().z, 1.75f, 1e-2f);
    EXPECT_EQ(aim->GetComponent<UCharProp_LineSingle>()->GetRayLayer(), 1);

    // Turned away from the wall: the full length.
    monster->transform().SetRotation(qv::EulerDegrees(0, 180, 0));
    Step();
    EXPECT_NEAR(aim->transform().localScale().z, 10, 1e-4f);

    // A hit reaction hides it for good.
    monster->_OnCharProp_HitMotion();
    Step();
    EXPECT_FALSE(aim->activeSelf());
    EXPECT_FALSE(scaledAim->gameObject().activeSelf());
}

TEST_F(CharPropTest, RayLayerFollowsTheBlockFlags) {
    UTest_Monster* monster = SpawnMonster({0, 0, 0});
    auto* line = InstantiateJson(R"({"name": "Aim", "components": [{"type": "UCharProp_LineSingle",
        "bBlockWall": false, "bBlockGround": true, "bBlockMonster": true, "bBlockPlayer": true}]})",
                                 &monster->transform())
                     ->GetComponent<UCharProp_LineSingle>();
    // With bBlockWall off, bit 0 is missing; the three remaining flags give four bits, so at least
    // one of them covers more than one layer.
    EXPECT_EQ(line->GetRayLayer(), (1 << 4) | (1 << 20) | (1 << 9) | (1 << 8));
}

}  // namespace
