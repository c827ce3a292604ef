/*
 * Moves trigger colliders together and apart, switches them off, deactivates and destroys them,
 * and checks which enter, stay and exit notices reach each object. A ContactLog on an object
 * records its notices as text such as "enter:target"; Take hands them over and empties the log, so
 * a check covers just what came since the previous one. Enter and stay notices come out of Step,
 * while switching a collider or its object off reports the exit inside that very call. The
 * expected texts are ordered, so a notice that comes twice or out of turn fails too.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One pair of layers and whether they should notice each other. The label also becomes part of the
// generated test name, so it must be unique and free of spaces.
struct LayerCase {
    const char* label;
    int triggerLayer;
    int otherLayer;
    bool touches;
};

class TriggerLayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(TriggerLayerTest, ContactsFollowTheProjectLayerMatrix) {
    const LayerCase& c = GetParam();
    auto* trigger = Make<SphereCollider>("shot", c.triggerLayer, {0, 0, 0}, true);
    auto* target = Make<BoxCollider>("target", c.otherLayer, {5, 0, 0}, true);
    auto* shotLog = trigger->gameObject().AddComponent<ContactLog>();
    auto* targetLog = target->gameObject().AddComponent<ContactLog>();
    // At 5 units apart nothing may be reported, whichever layers are used; this also shows that
    // the logs start out empty.
    Step();
    EXPECT_THAT(shotLog->Take(), IsEmpty()) << "apart";

    target->transform().SetPosition({0.5f, 0, 0});
    // The first step after the move finds the new overlap (enter), the second finds it unchanged
    // (stay). With a single step the stay notice would be missing from the expected list.
    Step();
    Step();
    target->transform().SetPosition({5, 0, 0});
    Step();
    if (c.touches) {
        EXPECT_THAT(shotLog->Take(), ElementsAre("enter:target", "stay:target", "exit:target"));
        EXPECT_THAT(targetLog->Take(), ElementsAre("enter:shot", "stay:shot", "exit:shot"));
    } else {
        EXPECT_THAT(shotLog->Take(), IsEmpty());
        EXPECT_THAT(targetLog->Take(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(GameLayers, TriggerLayerTest,
                         ::testing::Values(LayerCase{"AllyShotHitsEnemy", kAllyRemote, kEnemyHit, true},
                                           LayerCase{"AllyShotSparesPlayer", kAllyRemote, kPlayerHit, false},
                                           LayerCase{"EnemyShotHitsPlayer", kEnemyRemote, kPlayerHit, true},
                                           LayerCase{"EnemyShotSparesEnemy", kEnemyRemote, kEnemyHit, false},
                                           LayerCase{"ShotsMeetShots", kAllyRemote, kEnemyRemote, true},
                                           LayerCase{"ShotStopsOnGround", kAllyRemote, kGround, true},
                                           LayerCase{"ShotPassesTransparentWall", kAllyRemote, kTransparentWall, false},
                                           LayerCase{"PlayerMoverCollectsItems", kItemHit, kPlayerController, true},
                                           LayerCase{"PreviewModelsTouchNothing", kRenderTexture, kRenderTexture,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.label); });

class TriggerLifetimeTest : public PhysicsTest {
protected:
    // The two shapes overlap from the start, but no contact exists until a test calls Step, so a
    // test can still change the target beforehand.
    TriggerLifetimeTest() {
        trigger = Make<SphereCollider>("shot", kAllyRemote, {0, 0, 0}, true);
        target = Make<BoxCollider>("target", kEnemyHit, {0.2f, 0, 0}, true);
        shotLog = trigger->gameObject().AddComponent<ContactLog>();
        targetLog = target->gameObject().AddComponent<ContactLog>();
    }
    SphereCollider* trigger;
    BoxCollider* target;
    ContactLog* shotLog;
    ContactLog* targetLog;
};

TEST_F(TriggerLifetimeTest, ColliderSwitchedOnWhileOverlappingEnters) {
    target->SetEnabled(false);
    Step();
    EXPECT_THAT(shotLog->Take(), IsEmpty());
    // Neither object moves here: enabling alone has to make the next step treat the existing
    // overlap as new.
    target->SetEnabled(true);
    Step();
    EXPECT_THAT(shotLog->Take(), ElementsAre("enter:target"));
    EXPECT_THAT(targetLog->Take(), ElementsAre("enter:shot"));
}

TEST_F(TriggerLifetimeTest, ObjectActivatedWhileOverlappingEnters) {
    target->gameObject().SetActive(false);
    Step();
    target->gameObject().SetActive(true);
    Step();
    EXPECT_THAT(shotLog->Take(), ElementsAre("enter:target"));
}

TEST_F(TriggerLifetimeTest, DisablingTheColliderExitsAtOnce) {
    Step();
    // Discards the enter notice of the first step, so that the check below sees the exit alone.
    shotLog->Take();
    targetLog->Take();
    target->SetEnabled(false);
    // Read without a Step in between, which is what proves that the exit is sent from within
    // SetEnabled. The later Step must not report it a second time.
    EXPECT_THAT(shotLog->Take(), ElementsAre("exit:target"));
    EXPECT_THAT(targetLog->Take(), ElementsAre("exit:shot")) << "the object itself is still active";
    Step();
    EXPECT_THAT(shotLog->Take(), IsEmpty());
}

TEST_F(TriggerLifetimeTest, DeactivatingTheObjectExitsOnlyForTheOtherSide) {
    Step();
    shotLog->Take();
    targetLog->Take();
    // Unlike a disabled collider, an inactive object gets no notice of its own, so the target's
    // log stays empty while the shot still hears the exit.
    target->gameObject().SetActive(false);
    EXPECT_THAT(shotLog->Take(), ElementsAre("exit:target"));
    EXPECT_THAT(targetLog->Take(), IsEmpty());
}

TEST_F(TriggerLifetimeTest, DestroyingExitsWhenTheObjectGoes) {
    Step();
    shotLog->Take();
    GameObject::Destroy(&target->gameObject());
    // Destroy only marks the object: this step still runs physics with it (stay), then removes it
    // at the end of the frame (exit).
    Step();
    EXPECT_THAT(shotLog->Take(), ElementsAre("stay:target", "exit:target")) << "destruction waits for the frame end";
    Step();
    EXPECT_THAT(shotLog->Take(), IsEmpty());
    EXPECT_EQ(world().contactCount(), 0u);
}

TEST_F(TriggerLifetimeTest, HandlerThatSwitchesTheOtherOffStopsItsNotices) {
    struct Remover : Component {
        void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
    };
    // Added after the ContactLog from the constructor. The shot's log has the enter before Remover
    // deactivates the target, and that call then adds the exit.
    trigger->gameObject().AddComponent<Remover>();
    Step();
    EXPECT_THAT(shotLog->Take(), ElementsAre("enter:target", "exit:target"));
    EXPECT_THAT(targetLog->Take(), IsEmpty()) << "its object went inactive before its turn";
}

// Two unit boxes half a unit apart overlap, yet neither is a trigger, so no trigger notice may
// arise.
TEST_F(PhysicsTest, SolidCollidersAloneMakeNoContacts) {
    auto* a = Box("a", kDefaultLayer, {0, 0, 0}, {1, 1, 1});
    Box("b", kDefaultLayer, {0.5f, 0, 0}, {1, 1, 1});
    auto* log = a->gameObject().AddComponent<ContactLog>();
    Step();
    EXPECT_THAT(log->Take(), IsEmpty());
}

}  // namespace
}  // namespace qv::test
