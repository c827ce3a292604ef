/*
 * Drives a character mover through small scenes and checks where it ends up and which sides it
 * reports touching. The fixture builds the floor and mover, then presses the mover down so that it
 * starts grounded. Tests add boxes, call Move() with a displacement per call, and compare the
 * resulting position within a tolerance.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace qv::test {
namespace {

// A player-like mover standing on the floor: radius 0.5, height 2, feet at the object's origin.
class MoverTest : public PhysicsTest {
protected:
    MoverTest() {
        Floor();
        GameObject* go = GameObject::Create("player");
        go->SetLayer(kPlayerController);
        mover = go->AddComponent<CharacterController>();
        // Half the height of 2, which puts the capsule's bottom at the object's origin: a standing
        // mover has y = 0.
        mover->center = {0, 1, 0};
        Step();
        Settle();
    }
    void Settle() { mover->Move({0, -0.2f, 0}); }
    Vec3 position() const { return mover->transform().position(); }
    CharacterController* mover;
};

TEST_F(MoverTest, StandsOnTheGround) {
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_EQ(mover->collisionFlags(), kCollisionBelow);
    EXPECT_NEAR(position().y, 0, 0.02);
}

TEST_F(MoverTest, FallsWhereThereIsNoGround) {
    // The floor spans x = -20..20, so nothing lies below x = 30 and the full 0.2 drop goes
    // through.
    mover->transform().SetPosition({30, 0, 0});
    mover->Move({0, -0.2f, 0});
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_NEAR(position().y, -0.2f, 1e-4);
}

TEST_F(MoverTest, SlidesAlongAWall) {
    Box("wall", kDefaultLayer, {2, 1, 0}, {1, 2, 20});  // its face at x = 1.5
    // The moves ask for 50 * 0.1 = 5 units on both x and z. x stops at 1.5 - 0.5 = 1.0, one radius
    // short of the face, while z runs on towards 5.
    for (int i = 0; i < 50; ++i) mover->Move({0.1f, -0.05f, 0.1f});
    EXPECT_NEAR(position().x, 1.0f, 0.03) << "rests against the face";
    EXPECT_GT(position().z, 4.5f) << "kept the motion along the wall";
    EXPECT_TRUE(mover->collisionFlags() & kCollisionSides);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(MoverTest, NeverPassesThroughAWallAtAnySpeed) {
    Box("thin", kDefaultLayer, {0, 1, 3}, {10, 2, 0.05f});
    for (float speed : {10.0f, 100.0f, 10000.0f}) {
        mover->transform().SetPosition({0, 0, 0});
        mover->Move({0, -0.01f, speed});
        // The near face is at 3 - 0.025 = 2.975, so the centre should rest near 2.475. The lower
        // bound below also rules out a mover that never reached the wall.
        EXPECT_LT(position().z, 3.0f - 0.5f + 0.01f) << "speed " << speed;
        EXPECT_GT(position().z, 2.4f) << "speed " << speed;
    }
}

TEST_F(MoverTest, WallsOnLayersThatDoNotTouchAreWalkedThrough) {
    Box("hitbox", kEnemyHit, {0, 1, 3}, {10, 2, 1});
    mover->Move({0, -0.01f, 6});
    EXPECT_NEAR(position().z, 6, 1e-3);
}

TEST_F(MoverTest, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        BoxCollider* step = Box("step", kDefaultLayer, {0, c.stepHeight / 2, 3}, {4, c.stepHeight, 2});
        Step();
        mover->transform().SetPosition({0, 0, 0});
        Settle();
        // The step's front is at z = 2, so a blocked mover stays near 2 - 0.5 = 1.5; a climbing
        // one can cover 40 * 0.1 = 4 units.
        for (int i = 0; i < 40; ++i) mover->Move({0, -0.1f, 0.1f});
        if (c.climbs) {
            EXPECT_NEAR(position().y, c.stepHeight, 0.02) << c.stepHeight;
            EXPECT_GT(position().z, 3.0f);
        } else {
            EXPECT_NEAR(position().y, 0, 0.02) << c.stepHeight;
            EXPECT_LT(position().z, 1.51f);
        }
        // Destruction waits for the frame end, so Step() must run before the next case puts its
        // own step in the same place.
        GameObject::Destroy(&step->gameObject());
        Step();
    }
}

TEST_F(MoverTest, CeilingStopsARiseAndReportsAbove) {
    Box("ceiling", kDefaultLayer, {0, 3, 0}, {4, 0.2f, 4});
    // The ceiling's underside is at 3 - 0.1 = 2.9, which leaves room for a rise of 0.9 out of the
    // 2 requested.
    mover->Move({0, 2, 0});
    EXPECT_TRUE(mover->collisionFlags() & kCollisionAbove);
    EXPECT_NEAR(position().y + 2, 2.9f, 0.02) << "the capsule top stops under the ceiling";
}

TEST_F(MoverTest, SwitchedOffMoverDoesNotMove) {
    mover->SetEnabled(false);
    EXPECT_EQ(mover->Move({1, 0, 0}), kCollisionNone);
    EXPECT_NEAR(position().x, 0, 1e-6);
}

TEST_F(MoverTest, PicksUpItemTriggers) {
    auto* item = Make<SphereCollider>("item", kItemHit, {0, 1, 2}, true);
    auto* log = item->gameObject().AddComponent<ContactLog>();
    mover->Move({0, -0.01f, 2});
    EXPECT_NEAR(position().z, 2, 1e-4) << "triggers do not block";
    Step();
    EXPECT_THAT(log->Take(), ::testing::ElementsAre("enter:player"));
}

}  // namespace
}  // namespace qv::test
