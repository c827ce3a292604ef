/*
 * Tests projectiles from creation to their end: where a table row places them, how they fly, and
 * what a hit does to characters, walls and other projectiles. The fixture loads kRows and spawns a
 * player whose critical rate is zero, so damage can be compared exactly. A typical test creates a
 * projectile through the factory, may adjust its fields before stepping, and then advances physics
 * steps of 0.02 s. Because a projectile can be destroyed while stepping, several tests hold it in
 * a Ref and check that before reading it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/actors/UStat_Player.h"
#include "game/frame/FFunc.h"
#include "game/stage/FRemoteActorFactory.h"
#include "tests/game/combat/CombatTestKit.h"

namespace {

// Placement rules on the player's bolt, one row per rule (SocketOwner 1 = the shooter).
constexpr const char* kRows =
    "ID,Prefab,SocketName,SocketOwner,Position,Position_Location,Rotation\n"
    "1,RA_Nova_Bolt,,0,0,0,0\n"
    "2,RA_Nova_Bolt,,0,1,2,1\n"
    "3,RA_Nova_Bolt,,0,2,1,2\n"
    "4,RA_Nova_Bolt,Muzzle,1,3,0,3\n"
    "5,RA_Nova_Bolt,,0,4,3,0\n"
    "6,RA_Nova_Bolt,,0,2,2,4\n"
    "7,RA_Wyrm_Fireball,,0,0,0,0\n"
    "8,RA_Nova_Bolt,WorldSocket,0,3,0,3\n";

// The stage's holder of world-space sockets.
class UTest_World : public UObject {
public:
    eRTTI GetRTTI() const override { return eRTTI::World; }
};

class RemoteActorTest : public CombatTest {
protected:
    RemoteActorTest() {
        UseRemoteActorRows(kRows);
        player = SpawnPlayer({0, 0, 0});
        player->GetStat_Player()->CriticalRate = 0;
    }
    float HP(UCharacter* c) const { return c->GetStat()->GetCurHP(); }

    UTest_Player* player = nullptr;
};

TEST_F(RemoteActorTest, EachAttachRulePlacesTheProjectile) {
    // The characters stand at different places with different yaws, so a projectile anchored to
    // the wrong one fails the comparison.
    player->transform().SetPositionAndRotation({1, 0, 2}, qv::EulerDegrees(0, 90, 0));
    UTest_Monster* owner = SpawnMonster({-3, 0, 4});
    owner->transform().SetRotation(qv::EulerDegrees(0, 180, 0));
    UTest_Monster* target = SpawnMonster({5, 0, -2});
    qv::GameObject* world = qv::GameObject::Create("World");
    auto* worldActor = world->AddComponent<UTest_World>();
    qv::GameObject::Create("WorldSocket", &world->transform())
        ->transform()
        .SetPositionAndRotation({7, 1, 7}, qv::EulerDegrees(0, -90, 0));
    // Row 8 finds WorldSocket beneath this object, while row 4 with SocketOwner 1 takes its socket
    // from the shooter.
    combatStage.world = worldActor;

    const qv::Vec3 muzzle = player->GetSocket("Muzzle")->position();
    const qv::Vec3 fromOwnerCentre = owner->GetLocation(eLOCATION::Center);
    const qv::Quat aimAtTarget =
        qv::LookRotation(glm::normalize(target->GetLocation(eLOCATION::Center) - fromOwnerCentre));
    struct Case {
        int id;
        qv::Vec3 position;
        qv::Quat rotation;
    };
    // Read with kRows, the cases spell out the columns. Position 0 is the origin, 1 the root, 2
    // the owner, 3 the socket and 4 the target; Position_Location 1, 2 and 3 are top, centre and
    // bottom. Rotation 0 is none, 1 the root's, 2 the owner's, 3 the socket's, and 4 looks from
    // the start towards the target's centre. Row 6 with 2, 2, 4 thus starts at the owner's centre
    // and faces the target.
    const Case cases[] = {
        {1, {0, 0, 0}, qv::Quat{1, 0, 0, 0}},
        {2, player->GetLocation(eLOCATION::Center), player->transform().rotation()},
        {3, owner->GetLocation(eLOCATION::Top), owner->transform().rotation()},
        {4, muzzle, player->GetSocket("Muzzle")->rotation()},
        {5, target->GetLocation(eLOCATION::Bottom), qv::Quat{1, 0, 0, 0}},
        {6, fromOwnerCentre, aimAtTarget},
        {8, {7, 1, 7}, qv::EulerDegrees(0, -90, 0)},
    };
    for (const Case& c : cases) {
        URemoteActor* remote = FRemoteActorFactory::CreateRemoteActor(c.id, player, owner, target);
        ASSERT_TRUE(remote) << c.id;
        EXPECT_NEAR(glm::distance(remote->transform().position(), c.position), 0, 1e-4f) << c.id;
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::fabs(glm::dot(remote->transform().rotation(), c.rotation)), 1, 1e-4f) << c.id;
        EXPECT_EQ(remote->gameObject().layer(), 11) << c.id;
        EXPECT_EQ(remote->transform().parent(), &remoteRoot->transform()) << c.id;
    }
    // Every projectile of the player passed its ability manager; a monster's goes on the enemy layer.
    EXPECT_EQ(hooks.abilityRemotes.size(), std::size(cases));
    URemoteActor* enemy = FRemoteActorFactory::CreateRemoteActor(2, owner, owner, player);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->gameObject().layer(), 12);
    // The layer has to reach the child collider too, not just the projectile's own object.
    EXPECT_EQ(enemy->transform().Find("AttackCollider")->gameObject().layer(), 12);
    EXPECT_EQ(hooks.abilityRemotes.size(), std::size(cases));

    // Offsets in the root's axes, and a yaw replacing the row's rotation.
    URemoteActor* shifted = FRemoteActorFactory::CreateRemoteActor(1, player, owner, target, qv::Vec3{0, 0, 2});
    // The player is yawed 90 degrees, so 2 along its z axis lands at x = 2, counted from the
    // origin where row 1 starts.
    EXPECT_NEAR(glm::distance(shifted->transform().position(), qv::Vec3{2, 0, 0}), 0, 1e-4f);
    URemoteActor* turned = FRemoteActorFactory::CreateRemoteActor(1, player, owner, target, 30.0f);
    // The 30 is added to the player's yaw: 90 + 30 = 120.
    EXPECT_NEAR(turned->transform().eulerAngles().y, 120, 1e-3f);
}

TEST_F(RemoteActorTest, RulesNeedingAGoneRootCreateNothing) {
    UTest_Monster* owner = SpawnMonster({0, 0, 4});
    player->OnDie(eCAUSE_DIE::HP_Empty);  // the player stays in the scene, dead
    qv::LogCapture capture;
    EXPECT_FALSE(FRemoteActorFactory::CreateRemoteActor(2, player, owner, owner));
    EXPECT_FALSE(FRemoteActorFactory::CreateRemoteActor(4, player, owner, owner));
    // Here the first character is alive, but row 5 is placed at the target and none is given.
    EXPECT_FALSE(FRemoteActorFactory::CreateRemoteActor(5, owner, owner, nullptr));
    EXPECT_FALSE(FRemoteActorFactory::CreateRemoteActor(99, owner, owner, owner));
    EXPECT_TRUE(capture.Contains("[Table : RemoteActor] 없는 데이터 접근 99"));
    // Even with an explicit position and rotation, a null first character yields no projectile.
    EXPECT_FALSE(FRemoteActorFactory::CreateRemoteActor(1, nullptr, {0, 0, 0}, qv::Quat{1, 0, 0, 0}));
    EXPECT_TRUE(RemoteActors().empty());
}

TEST_F(RemoteActorTest, ForwardFlightEndsOnTheStepPastItsRange) {
    player->GetStat_Player()->AddAbility_AttackRangeRate(0.2f);
    URemoteActor* remote = FRemoteActorFactory::CreateRemoteActor(1, player, player, nullptr);
    remote->Speed = 10;  // 0.2 m per physics step
    // Set before the first step, which multiplies it by the range bonus: 5 * 1.2 = 6.
    remote->MaxDistance = 5;
    qv::Ref<URemoteActor> ref(remote);
    Step();  // started and moved once
    EXPECT_FLOAT_EQ(remote->MaxDistance, 6);
    float lastAlive = 0, atDeath = 0;
    for (int steps = 1; steps < 100 && ref && ref->IsLive(); ++steps) {
        lastAlive = ref->transform().position().z;
        Step();
        // A projectile can stay in the scene after dying, and its last position is read from that.
        // 6.2 m at 0.2 m per step is about 31 steps, well under the loop's cap.
        if (ref) atDeath = ref->transform().position().z;
    }
    // Alive up to 6 m of flight, dead on the step that takes it past.
    EXPECT_LE(lastAlive, 6.0f + 1e-4f);
    EXPECT_GT(lastAlive, 5.8f - 1e-4f);
    EXPECT_GT(atDeath, 6.0f - 1e-4f);
    EXPECT_LE(atDeath, 6.2f + 1e-4f);
}

// Found by the soak run: a shot that ended after its shooter was gone (a monster killed while its shot
// flew) fired its follow-up row for no one, with a report.
TEST_F(RemoteActorTest, AShotThatOutlivedItsShooterEndsWithoutAFollowUp) {
    qv::Ref<URemoteActor> shot(FRemoteActorFactory::CreateRemoteActor(1, player, player, nullptr));
    ASSERT_TRUE(shot);
    // Names a follow-up row that exists, so its absence is down to the missing shooter and not to
    // a missing row.
    shot->Hit_RemoteActorID = 1;
    shot->transform().SetParent(nullptr);  // a shot flies in the world, not on its shooter
    qv::GameObject::Destroy(&player->gameObject());
    Step();
    ASSERT_TRUE(shot);
    qv::LogCapture log;
    shot->OnDie(eCAUSE_DIE::HitObject);
    StepFrames(5);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(RemoteActorTest, ArcPeaksHalfwayAndComesDownOnItsTarget) {
    UTest_Monster* target = SpawnMonster({10, 0, 0});
    target->transform().SetPosition({10, -target->GetLocation(eLOCATION::Center).y, 0});  // centre at (10, 0, 0)
    player->AttackTarget = qv::Ref<UObject>(target);
    player->transform().SetPosition({0, 0, -4});
    URemoteActor* remote = FRemoteActorFactory::CreateRemoteActor(7, player, player, target);
    remote->Speed = 5;
    remote->MaxHeightPer5Meter = 3;
    remote->Hit_RemoteActorID = 0;
    StepFrames(50);  // 1 s of physics steps
    // Distance 10 at speed 5 is a 2 s flight, and 3 per 5 m gives a peak of 10 / 5 * 3 = 6,
    // reached after 1 s at x = 5.
    EXPECT_NEAR(remote->MaxHeight, 6, 1e-4f);
    EXPECT_NEAR(remote->ArcSpeed.x, 5, 1e-3f);
    EXPECT_NEAR(remote->transform().position().y, 6, 1e-3f);
    EXPECT_NEAR(remote->transform().position().x, 5, 1e-3f);
    StepFrames(45);  // 1.9 s
    EXPECT_NEAR(remote->transform().position().x, 9.5f, 1e-3f);
    // A peak of 6 at 1 s needs an upward speed of 12 and a pull of 12, hence 12t - 6t * t; at 1.9
    // s that is 22.8 - 21.66 = 1.14.
    EXPECT_NEAR(remote->transform().position().y, 12 * 1.9f - 6 * 1.9f * 1.9f, 1e-2f);
    const float hp = HP(target);
    // Ten more steps reach 2.1 s, just past the landing at 2 s.
    StepFrames(10);
    EXPECT_LT(HP(target), hp);  // it came down on the target
    EXPECT_FALSE(remote->IsLive());
}

// Found by the soak run: a lobbed shot whose shooter was gone before the shot's first frame reported an
// error; the arc needs only the shot and its target.
TEST_F(RemoteActorTest, AnArcWhoseShooterIsGoneBeforeItStartsStillLandsOnItsTarget) {
    UTest_Monster* shooter = SpawnMonster({0, 0, 4});
    player->transform().SetPosition({10, 0, 0});
    shooter->AttackTarget = qv::Ref<UObject>(player);
    qv::Ref<URemoteActor> shot(FRemoteActorFactory::CreateRemoteActor(7, shooter, shooter, player));
    ASSERT_TRUE(shot);
    shot->Hit_RemoteActorID = 0;
    shot->transform().SetParent(nullptr);
    shot->gameObject().SetActive(false);  // it starts on its first active frame: after the shooter is gone
    qv::GameObject::Destroy(&shooter->gameObject());
    Step();
    // Opened before the activation, since the start without a shooter is the moment under test.
    qv::LogCapture log;
    shot->gameObject().SetActive(true);
    const float hp = HP(player);
    StepFrames(150);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_LT(HP(player), hp);
}

TEST_F(RemoteActorTest, BounceFindsTheNearestOtherMonsterAndHalvesTheRate) {
    player->RP_Reflex = FRemoteProp_Reflex{2, 0.5f};
    UTest_Monster* first = SpawnStageMonster({0, 0, 3});
    UTest_Monster* second = SpawnStageMonster({3, 0, 3});
    UTest_Monster* third = SpawnStageMonster({3, 0, 4.5f});
    SpawnStageMonster({0, 0, 12});  // beyond every bounce's reach
    // 50 HP leaves each of them alive after its hit; dead monsters are not bounce targets.
    for (UTest_Monster* m : {first, second, third}) m->GetStat()->_SetHP(50);
    qv::Ref<URemoteActor> ref(FRemoteActorFactory::CreateRemoteActor(2, player, player, nullptr));
    StepFrames(60);
    // From the first monster the second is 3 away and the third about 3.35, so the second is next;
    // from there the third is 1.5 away and the first 3. The attack of 10 is halved on each of the
    // two bounces: 10, 5, 2.5.
    EXPECT_FLOAT_EQ(50 - HP(first), 10);
    EXPECT_FLOAT_EQ(50 - HP(second), 5);
    EXPECT_FLOAT_EQ(50 - HP(third), 2.5f);
    EXPECT_TRUE(!ref || !ref->IsLive());
}

TEST_F(RemoteActorTest, BounceWithoutAnotherMonsterInReachEndsOnTheFirstHit) {
    player->RP_Reflex = FRemoteProp_Reflex{2, 0.5f};
    UTest_Monster* only = SpawnStageMonster({0, 0, 3});
    // 27 away from the first hit, too far for a bounce, so the shot ends with both bounces unused.
    SpawnStageMonster({0, 0, 30});
    only->GetStat()->_SetHP(50);
    qv::Ref<URemoteActor> ref(FRemoteActorFactory::CreateRemoteActor(2, player, player, nullptr));
    StepFrames(20);
    EXPECT_FLOAT_EQ(50 - HP(only), 10);
    EXPECT_TRUE(!ref || !ref->IsLive());
}

TEST_F(RemoteActorTest, PierceGoesThroughCharactersAndWallsLosingRate) {
    player->RP_Piercing = FRemoteProp_Piercing{0.5f};
    UTest_Monster* first = SpawnStageMonster({0, 0, 2});
    UTest_Monster* second = SpawnStageMonster({0, 0, 5});
    first->GetStat()->_SetHP(50);
    second->GetStat()->_SetHP(50);
    qv::GameObject* wall = InstantiateJson(R"({"name": "Wall", "layer": 0, "transform": {"position": [0, 1, 3.5]},
        "components": [{"type": "BoxCollider", "size": [4, 2, 0.3]}]})");
    ASSERT_TRUE(wall);
    URemoteActor* remote = FRemoteActorFactory::CreateRemoteActor(2, player, player, nullptr);
    qv::Ref<URemoteActor> ref(remote);
    StepFrames(22);  // 6.2 m: through both monsters and the wall
    EXPECT_FLOAT_EQ(50 - HP(first), 10);
    EXPECT_FLOAT_EQ(50 - HP(second), 5);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(remote->IsLive());
    // Two monsters halve the rate twice, 1 * 0.5 * 0.5 = 0.25; the wall between them costs
    // nothing.
    EXPECT_FLOAT_EQ(remote->DamageRate, 0.25f);

    // Without the property the wall stops it.
    player->RP_Piercing.reset();
    second->GetStat()->_SetHP(50);
    qv::Ref<URemoteActor> blocked(FRemoteActorFactory::CreateRemoteActor(1, player, player, nullptr));
    ASSERT_TRUE(blocked);
    // Placed past the first monster at 2 and short of the wall's near face at 3.35, so the wall is
    // the next thing it meets.
    blocked->transform().SetPosition({0, 1, 2.8f});
    StepFrames(10);
    EXPECT_TRUE(!blocked || !blocked->IsLive());
    EXPECT_FLOAT_EQ(HP(second), 50);
}

TEST_F(RemoteActorTest, DamageRateNeverDropsBelowAHundredth) {
    player->RP_Piercing = FRemoteProp_Piercing{0.001f};
    std::vector<UTest_Monster*> line;
    for (int i = 0; i < 3; ++i) line.push_back(SpawnStageMonster({0, 0, 2.0f + 1.2f * static_cast<float>(i)}));
    URemoteActor* remote = FRemoteActorFactory::CreateRemoteActor(2, player, player, nullptr);
    StepFrames(20);
    ASSERT_TRUE(remote->IsLive());
    // Unclamped, the first hit alone would leave 0.001; the floor of 0.01 holds the rate there
    // through all three hits.
    EXPECT_FLOAT_EQ(remote->DamageRate, 0.01f);
    // Every hit still deals at least a point.
    for (UTest_Monster* m : line) EXPECT_LT(HP(m), 50.0f);
}

TEST_F(RemoteActorTest, AreaEndsWithItsParticlesAndHitsEveryoneInside) {
    UseRemoteActorRows(std::string(kRows) + "9,RA_DeathBoom,,0,4,3,0\n");
    UTest_Monster* a = SpawnStageMonster({0, 0, 5});
    // About 0.94 from where the blast is placed, at the first monster's feet, so one area covers
    // both.
    UTest_Monster* b = SpawnStageMonster({0.8f, 0, 5.5f});
    a->GetStat()->_SetHP(50);
    b->GetStat()->_SetHP(50);
    qv::Ref<URemoteActor> boom(FRemoteActorFactory::CreateRemoteActor(9, player, player, a));
    ASSERT_TRUE(boom);
    const float afterHit = 50 - 10 * boom->DamageRate;  // the player's attack of 10 at the blast's rate
    StepFrames(3);
    EXPECT_FLOAT_EQ(HP(a), afterHit);
    EXPECT_FLOAT_EQ(HP(b), afterHit);
    ASSERT_TRUE(boom);
    EXPECT_TRUE(boom->IsLive());
    StepFrames(60);
    EXPECT_FALSE(boom);
    EXPECT_FLOAT_EQ(HP(a), afterHit);  // once per monster
}

TEST_F(RemoteActorTest, ProjectileAgainstProjectile) {
    UTest_Monster* monster = SpawnMonster({0, 0, 10});
    qv::Ref<URemoteActor> shield(FRemoteActorFactory::CreateRemoteActor(1, player, player, nullptr));
    ASSERT_TRUE(shield);
    shield->ToRemoteActor = eCOLLISION_TO_DYNAMIC::Hit;
    shield->transform().SetPosition({0, 1, 3});
    shield->Speed = 0;
    qv::Ref<URemoteActor> incoming(FRemoteActorFactory::CreateRemoteActor(1, monster, monster, nullptr));
    ASSERT_TRUE(incoming);
    incoming->transform().SetPositionAndRotation({0, 1, 5}, qv::EulerDegrees(0, 180, 0));
    incoming->Speed = 10;
    // Eight steps of 0.2 m take the shot 1.6 m of the 2 m towards the resting one, enough for
    // their colliders to touch.
    StepFrames(8);
    EXPECT_TRUE(!shield || !shield->IsLive());
    EXPECT_TRUE(!incoming || !incoming->IsLive());
    EXPECT_EQ(CountObjects("Eff_HitWall"), 1);  // the one it killed ends as on a wall

    // A projectile that pierces projectiles survives being touched.
    qv::Ref<URemoteActor> wall(FRemoteActorFactory::CreateRemoteActor(1, player, player, nullptr));
    wall->ToRemoteActor = eCOLLISION_TO_DYNAMIC::Hit;
    wall->transform().SetPosition({3, 1, 3});
    wall->Speed = 0;
    qv::Ref<URemoteActor> tough(FRemoteActorFactory::CreateRemoteActor(1, monster, monster, nullptr));
    tough->ToRemoteActor = eCOLLISION_TO_DYNAMIC::Priercing;
    tough->transform().SetPositionAndRotation({3, 1, 5}, qv::EulerDegrees(0, 180, 0));
    tough->Speed = 10;
    StepFrames(8);
    // The touched one still ends; Priercing spares the projectile that carries it, not the one it
    // meets.
    EXPECT_TRUE(!wall || !wall->IsLive());
    ASSERT_TRUE(tough);
    EXPECT_TRUE(tough->IsLive());
}

}  // namespace
