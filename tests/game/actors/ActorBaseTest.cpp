/*
 * Exercises what players and monsters share as actors: finding sockets in the node tree, dying,
 * and hitting through attack colliders. The collider tests call _IsTriggerEnter directly and read
 * its answer, so they need no physics step; the last one lets the physics world find the contact
 * instead. The spawned actors write into the fixture's log, which shows which calls a contact led
 * to and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/actors/UCollider.h"
#include "game/actors/UStat_Player.h"
#include "tests/game/actors/ActorTestKit.h"

namespace {

class ActorBaseTest : public ActorTest {};

TEST_F(ActorBaseTest, SocketsAreFoundDepthFirstAndCachedWithoutRegardToCase) {
    UTest_Player* player = SpawnPlayer();
    qv::Transform* muzzle = player->GetSocket("Muzzle");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle, player->transform().Find("Model/Gun/Muzzle"));
    EXPECT_EQ(player->GetSocket("MUZZLE"), muzzle);  // the cache answers other letter cases

    // A second player, because the first already has the socket in its cache and would answer to
    // other letter cases.
    UTest_Player* fresh = SpawnPlayer();
    qv::LogCapture capture;
    EXPECT_EQ(fresh->GetSocket("muzzle"), nullptr);  // the search itself compares exactly
    EXPECT_TRUE(capture.Contains("Assert : 잘못된 소켓 이름 : muzzle ["));
}

TEST_F(ActorBaseTest, TheFirstNodeInDepthFirstOrderWinsEvenWhenDeeper) {
    UTest_Monster* monster = SpawnMonster();
    qv::GameObject* deep =
        qv::GameObject::Create("Mouth", &monster->transform().Find("Model/Body")->gameObject().transform());
    // "Model/Body/Mouth" comes before "Model/Mouth": Body is the earlier child of Model.
    EXPECT_EQ(monster->GetSocket("Mouth"), &deep->transform());
}

TEST_F(ActorBaseTest, DeathFollowsTheDestroyModeAndASecondDeathIsReported) {
    UTest_Monster* monster = SpawnMonster();
    // The Ref turns false once its object is destroyed, which a plain pointer could not show.
    qv::Ref<UTest_Monster> monsterRef(monster);
    monster->OnDie(eCAUSE_DIE::HitChar);
    EXPECT_FALSE(monster->IsLive());
    Step();
    EXPECT_FALSE(monsterRef);  // destroyed at once (the end of the frame)

    UTest_Player* player = SpawnPlayer();
    qv::Ref<UTest_Player> playerRef(player);
    // Gives the die action something to clear: UTest_Player removes all its buffs there.
    player->AddBuff(1101, player);
    player->OnDie(eCAUSE_DIE::HP_Empty);
    Step();
    ASSERT_TRUE(playerRef);  // the player stays, its die action ran
    EXPECT_TRUE(player->BuffList.empty());

    qv::LogCapture capture;
    // The second death is tried on the player, as the monster is already destroyed.
    player->OnDie(eCAUSE_DIE::HP_Empty);
    EXPECT_TRUE(capture.Contains("Assert !! ["));
}

TEST_F(ActorBaseTest, MeleeColliderHitsEachCharacterOncePerActivation) {
    UTest_Player* player = SpawnPlayer({0, 0, 0});
    UTest_Monster* a = SpawnMonster({0, 0, 1});
    UTest_Monster* b = SpawnMonster({0.3f, 0, 1.2f});
    auto* box = player->transform().Find("AttackBox")->gameObject().GetComponent<UCollider>();
    qv::Collider* hitA = a->transform().Find("HitBox")->gameObject().GetComponent<qv::Collider>();
    qv::Collider* hitB = b->transform().Find("HitBox")->gameObject().GetComponent<qv::Collider>();

    player->SetEnableAttackCollider(0, 1.0f);
    EXPECT_TRUE(box->_IsTriggerEnter(*hitA));
    EXPECT_TRUE(box->_IsTriggerEnter(*hitB));
    EXPECT_FALSE(box->_IsTriggerEnter(*hitA));  // multi-target memory
    // Switching off and on again is what starts a new activation, and with it an empty memory.
    player->SetDisableAllAttackCollider();
    player->SetEnableAttackCollider(0, 1.0f);
    EXPECT_TRUE(box->_IsTriggerEnter(*hitA));  // a new activation forgets
}

TEST_F(ActorBaseTest, SingleTargetMemoryOnlyRefusesTheSameCharacterTwiceInARow) {
    UTest_Monster* attacker = SpawnMonster({0, 0, 0});
    UTest_Player* p1 = SpawnPlayer({0, 0, 1});
    UTest_Player* p2 = SpawnPlayer({1, 0, 1});
    auto* box = attacker->transform().Find("AttackBox")->gameObject().GetComponent<UCollider>();
    qv::Collider* hit1 = p1->transform().Find("HitBox")->gameObject().GetComponent<qv::Collider>();
    qv::Collider* hit2 = p2->transform().Find("HitBox")->gameObject().GetComponent<qv::Collider>();
    // For p1, p1, p2, p1 the answers are true, false, true, true. Only the last character hit is
    // remembered, so p2 in between makes p1 a valid target again.
    attacker->SetEnableAttackCollider(0, 1.0f);
    EXPECT_TRUE(box->_IsTriggerEnter(*hit1));
    EXPECT_FALSE(box->_IsTriggerEnter(*hit1));
    EXPECT_TRUE(box->_IsTriggerEnter(*hit2));
    EXPECT_TRUE(box->_IsTriggerEnter(*hit1));
    // The last character hit was p1, so the refusal of p2 comes from its death and not from the
    // memory.
    p2->bLive = false;
    EXPECT_FALSE(box->_IsTriggerEnter(*hit2));  // dead characters are not hit

    // Scenery is the owner's business: forwarded without memory.
    qv::GameObject* wall = qv::GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<qv::BoxCollider>();
    EXPECT_TRUE(box->_IsTriggerEnter(*wallCollider));
    EXPECT_TRUE(box->_IsTriggerEnter(*wallCollider));
}

TEST_F(ActorBaseTest, AnItemColliderIsEatenByWhateverTouchesIt) {
    UTest_Monster* box = SpawnMonster({0, 0, 0});
    qv::GameObject& hitBox = box->transform().Find("HitBox")->gameObject();
    // With this layer the collider acts as an item: the contact does not count as a hit, and the
    // owner of the collider dies. The log then holds that death alone.
    hitBox.SetLayer(10);
    auto* item = hitBox.AddComponent<UCollider>();
    UTest_Player* player = SpawnPlayer({5, 0, 0});
    qv::Collider* mover = player->GetComponent<qv::Collider>();  // the player's capsule mover
    EXPECT_FALSE(item->_IsTriggerEnter(*mover));
    EXPECT_FALSE(box->IsLive());
    EXPECT_EQ(log, (FCallLog{"die Test_Monster"}));
}

TEST_F(ActorBaseTest, MeleeContactThroughThePhysicsWorldResolvesAHit) {
    UTest_Player* player = SpawnPlayer({0, 0, 0});
    UTest_Monster* monster = SpawnMonster({0, 0, 1});
    // Keeps a critical hit from changing the damage of 10. The monster's speed is set to 0 below
    // so that it stays within reach.
    player->GetStat_Player()->CriticalRate = 0;
    monster->GetStat()->SyncMoveSpeed = 0;
    Step();
    player->SetEnableAttackCollider(0, 0.5f);
    StepFrames(5);
    // The monster starts with 50 hit points. Five frames pass, yet each of the three log lines
    // appears once.
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 40);  // once, for 10
    EXPECT_EQ(log, (FCallLog{"hitted Test_Monster", "drain 10.000000", "ability hit Test_Monster"}));
}

}  // namespace
