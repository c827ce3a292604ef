/*
 * Follows a monster from spawning to death: its behaviour graphs and the switches between them,
 * its reaction to hits, what its death pays, and a chase and a pickup played out in the scene. A
 * graph switch is only a request until the step that carries it out, so tests compare the next
 * graph with the current one and step in between. Death also takes time: Kill removes the hit
 * points, and RunDeath lets enough frames pass for experience, counts and effects.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "game/actors/UStat_Monster.h"
#include "game/actors/UStat_Player.h"
#include "game/frame/UProjectMng.h"
#include "tests/game/actors/CharacterTestKit.h"

namespace {
constexpr int kSlime = 100101;
constexpr int kBat = 100102;  // disappears when the stage level changes
constexpr int kVoidTitan = 110101;
constexpr int kSupplyCrate = 190101;
constexpr int kTreasureChest = 190102;

class MonsterTest : public CharacterTest {
protected:
    // Ten units from the origin; tests that load a placeholder there move the player closer first.
    MonsterTest() { player = SpawnPlayer("Player_Nova", {0, 0, -10}); }

    // Goes through the stat like an ordinary attack, so the usual death follows; the payment comes
    // only after RunDeath.
    void Kill(UMonster& monster) { monster.GetStat()->OnChangeHP(-1e6f, UStatBase::eCAUSE::Attack); }
    // The die routine: the die animation, then what the death pays.
    void RunDeath() { StepFrames(120, 0.02); }

    UPlayer* player = nullptr;
};

TEST_F(MonsterTest, BehaviourStartsWithThePlayerAsTargetAndTheRowValuesInTheGraphs) {
    UMonster* monster = SpawnMonster(100103, 1, {0, 0, 0});  // mushroom, a ranged monster
    EXPECT_EQ(monster->GetAttackTarget(), player);
    const FTable_Monster::INFO& row = Row(100103, 1);
    // Half a unit inside the attack range, so that the agent does not stop just out of reach.
    EXPECT_FLOAT_EQ(monster->GetNavMeshAgent()->stoppingDistance, row.AttackRange - 0.5f);
    EXPECT_FALSE(monster->GetNavMeshAgent()->updateRotation);
    qv::StateMachine* phase0 = monster->GetFSM(eFSM_TYPE::Phase_0);
    ASSERT_NE(phase0, nullptr);
    // The graph gets its target and row values as variables set by name; renaming one in the graph
    // breaks the link.
    EXPECT_EQ(phase0->variables().GetObject("Target"), &player->gameObject());
    EXPECT_FLOAT_EQ(phase0->variables().GetFloat("AttackDistance"), row.AttackRange);
    EXPECT_FLOAT_EQ(phase0->variables().GetFloat("AttackActiveRate"), row.AttackActiveRate);
    // The template's agent speed is the base move speed.
    EXPECT_FLOAT_EQ(monster->GetNavMeshAgent()->speed, 2.0f * row.MoveSpeedRate);
    EXPECT_FALSE(phase0->enabled());
}

TEST_F(MonsterTest, GraphsSwitchAtTheLateStepAndTheHitGraphLearnsWhereItCameFrom) {
    UMonster* monster = SpawnMonster(kSlime, 1, {0, 0, 0});
    EXPECT_EQ(monster->GetNextFSMType(), eFSM_TYPE::Phase_0);
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::None);
    Step();
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);
    Step();  // a graph switched on for the first time starts with the next frame
    EXPECT_TRUE(monster->GetFSM(eFSM_TYPE::Phase_0)->isRunning());

    monster->SetActiveFSM(eFSM_TYPE::Hit);
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);  // not before the late step
    Step();
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Hit);
    EXPECT_FALSE(monster->GetFSM(eFSM_TYPE::Phase_0)->isRunning());
    // The hit graph returns to the phase named here, so it must hold the interrupted phase.
    EXPECT_EQ(monster->GetFSM(eFSM_TYPE::Hit)->variables().GetInt("OldFSM"), static_cast<int>(eFSM_TYPE::Phase_0));

    // The stand-in hit graph plays the damage clip and goes back to the phase it broke.
    StepFrames(40);
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);
}

// Found by the soak run: a monster hit in the frame it was made (or reloaded), before its phase started,
// sent its hit graph back to "no phase", which was reported and fell back to the first phase.
TEST_F(MonsterTest, AHitBeforeThePhaseStartedReturnsToThatPhaseWithoutAReport) {
    struct Case {
        const char* what;
        eFSM_TYPE phase;
        bool reload;
    };
    for (const Case& c : {Case{"just made", eFSM_TYPE::Phase_0, false}, Case{"reloaded", eFSM_TYPE::Phase_0, true}}) {
        SCOPED_TRACE(c.what);
        UMonster* monster = SpawnMonster(kSlime, 1, {0, 0, 0});
        if (c.reload) {
            // Lets the phase run, so that ResetAI has something to start again.
            StepFrames(2);
            monster->ResetAI();  // the phase that ran starts again at the next late step
        }
        // Opened after the spawn and the reset, so that only messages from the hit onwards count.
        qv::LogCapture log;
        // Whether a hit starts the reaction is a matter of chance, 0.6 for the slime, so hits
        // repeat until one does; 50 tries all failing is practically impossible.
        for (int i = 0; i < 50 && monster->GetNextFSMType() != eFSM_TYPE::Hit; ++i)
            monster->OnHitted({0, 0, -1}, 0, 1, 0);
        ASSERT_EQ(monster->GetNextFSMType(), eFSM_TYPE::Hit);
        monster->OnHitted({0, 0, -1}, 0, 1, 0);  // a second hit in the same frame changes nothing
        Step();
        EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Hit);
        // No phase was current when the hit came, so the one still asked for is stored instead.
        EXPECT_EQ(monster->GetFSM(eFSM_TYPE::Hit)->variables().GetInt("OldFSM"), static_cast<int>(c.phase));
        StepFrames(40);
        EXPECT_EQ(monster->GetCurFSMType(), c.phase);
        EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
        qv::GameObject::Destroy(&monster->gameObject());
        Step();
    }
}

// Found by the soak run as well: a monster unloaded during its hit reaction restarted it on reload without
// the phase to return to.
TEST_F(MonsterTest, AHitReactionRestartedByAReloadStillReturnsToItsPhase) {
    UMonster* monster = SpawnMonster(kSlime, 1, {0, 0, 0});
    StepFrames(2);
    monster->SetActiveFSM(eFSM_TYPE::Hit);
    StepFrames(2);
    ASSERT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Hit);
    qv::LogCapture log;
    // Breaks off the reaction halfway. The phase to return to must survive, or the restarted graph
    // would have nowhere to go back to.
    monster->ResetAI();
    Step();
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Hit) << "the reaction starts again";
    // Still the phase, not Hit, although Hit was the graph running at the reset.
    EXPECT_EQ(monster->GetFSM(eFSM_TYPE::Hit)->variables().GetInt("OldFSM"), static_cast<int>(eFSM_TYPE::Phase_0));
    StepFrames(40);
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(MonsterTest, ASwitchToTheRunningGraphIsReportedAndIgnored) {
    UMonster* monster = SpawnMonster(kSlime, 1, {0, 0, 0});
    Step();
    qv::LogCapture log;
    monster->SetActiveFSM(eFSM_TYPE::Phase_0);
    Step();
    // Matches the logged Korean text, which says that a switch to the same fsm was called;
    // changing the message means changing it here.
    EXPECT_TRUE(log.Contains("같은 fsm 으로의 변환이 호출됨"));
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);
    EXPECT_TRUE(monster->GetFSM(eFSM_TYPE::Phase_0)->isRunning());
}

TEST_F(MonsterTest, ASwitchToAMissingGraphLeavesNoneRunning) {
    UMonster* monster = SpawnMonster(kSlime, 1, {0, 0, 0});
    Step();
    // The slime has no such graph. The old phase is stopped all the same, so the monster is left
    // without a running graph.
    monster->SetActiveFSM(eFSM_TYPE::Phase_2);
    Step();
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::None);
    EXPECT_EQ(monster->GetCurFSM(), nullptr);
    EXPECT_FALSE(monster->GetFSM(eFSM_TYPE::Phase_0)->isRunning());
}

TEST_F(MonsterTest, StopAndResetAI) {
    UMonster* monster = SpawnMonster(kSlime, 1, {0, 0, 0});
    Step();
    monster->StopAI();
    Step();
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::None);
    EXPECT_FALSE(monster->GetFSM(eFSM_TYPE::Phase_0)->isRunning());

    monster->SetActiveFSM(eFSM_TYPE::Phase_0);
    Step();
    // ResetAI stops the graph at once, without waiting for a step; within two frames the phase is
    // running again.
    monster->ResetAI();
    EXPECT_FALSE(monster->GetFSM(eFSM_TYPE::Phase_0)->isRunning());
    StepFrames(2);
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);
    EXPECT_TRUE(monster->GetFSM(eFSM_TYPE::Phase_0)->isRunning());
}

TEST_F(MonsterTest, HitsRequestTheHitGraphAtTheRowsRate) {
    UMonster* monster = SpawnMonster(kSlime, 1, {0, 0, 0});  // hit motion rate 0.6
    Step();
    int hitGraphs = 0;
    for (int i = 0; i < 200; ++i) {
        monster->OnHitted({0, 0, -1}, 0, 1, 0);
        if (monster->GetNextFSMType() == eFSM_TYPE::Hit) ++hitGraphs;
        // Withdraws the request, or the next round would count the same one again.
        monster->SetActiveFSM(eFSM_TYPE::None);
    }
    // Over 200 hits the share typically strays from 0.6 by about 0.035, so 0.1 leaves room for
    // nearly three times that.
    EXPECT_NEAR(hitGraphs / 200.0, 0.6, 0.1);

    monster->SetActiveFSM(eFSM_TYPE::Hit);
    Step();
    // A monster in the hit graph takes further hits without asking for it again; at 0.6 each, 20
    // hits would almost surely have done so otherwise.
    for (int i = 0; i < 20; ++i) monster->OnHitted({0, 0, -1}, 0, 1, 0);
    EXPECT_EQ(monster->GetNextFSMType(), eFSM_TYPE::None);  // already reacting
}

TEST_F(MonsterTest, OnlyBossesRefuseIce) {
    EXPECT_TRUE(SpawnMonster(kSlime, 1, {0, 0, 0})->_IsEnableIce());
    EXPECT_TRUE(SpawnMonster(100201, 3, {3, 0, 0})->_IsEnableIce());
    EXPECT_FALSE(SpawnMonster(100301, 8, {6, 0, 0})->_IsEnableIce());
    EXPECT_FALSE(SpawnMonster(kVoidTitan, 1, {9, 0, 0})->_IsEnableIce());
}

struct DeathCase {
    // Becomes part of the test's name, so GoogleTest needs it unique and made of letters and
    // digits.
    const char* name;
    bool useOrbs;
    // Experience paid straight to the run, one entry a payment; orbs lists the pickups in the same
    // way, so one of the two stays empty.
    std::vector<int> exp;
    std::vector<int> orbs;
};

class MonsterKill : public MonsterTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(MonsterKill, PaysExperienceAsPickupsOrDirectlyAndCountsTheKill) {
    resources->UseOrbExp = GetParam().useOrbs;
    resources->Prefab_OrbExp = "InGame/Effect/Prefab/Eff_OrbExpGain";
    UMonsterData* data = nullptr;
    // Near enough for the placeholder to load, and on the negative side, so orbs flying away must
    // have a positive z.
    player->transform().SetPosition({0, 0, -2});
    data = SpawnPlaceholder(kSlime, 1, {0, 0, 0});
    StepFrames(2);
    stage.ServeLoadQueue();
    UMonster* monster = data->GetMonster();
    ASSERT_NE(monster, nullptr);
    // Death destroys the placeholder, so its raw pointer may not be used afterwards; the Ref turns
    // empty instead.
    const qv::Ref<UMonsterData> placeholder(data);
    Kill(*monster);
    EXPECT_FALSE(monster->IsLive());
    RunDeath();
    EXPECT_EQ(run.exp, GetParam().exp);
    EXPECT_EQ(effects.orbs, GetParam().orbs);
    for (const qv::Vec3& dir : effects.orbDirections) EXPECT_GT(dir.z, 0) << "away from the player";
    EXPECT_EQ(run.kills, 1);
    EXPECT_EQ(achievements.checks, std::vector<std::string>{"monster"});
    EXPECT_NE(std::find(effects.spawned.begin(), effects.spawned.end(), "Mon_Slime " + resources->Prefab_DieEffect),
              effects.spawned.end());
    // The placeholder dies with its monster and takes both objects.
    EXPECT_FALSE(static_cast<bool>(placeholder));
    EXPECT_TRUE(stage.monsters.empty());
    EXPECT_TRUE(stage.monsterData.empty());
}

// The slime's 3 points arrive as one payment of 3 or as three orbs of 1.
INSTANTIATE_TEST_SUITE_P(Exp, MonsterKill,
                         ::testing::Values(DeathCase{"direct", false, {3}, {}}, DeathCase{"orbs", true, {}, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterTest, ADeathExplosionFromThePlayerGoesOffWhereAMonsterDies) {
    // Set on the player and used when a monster dies: one death sets off one explosion.
    player->GetStat_Player()->DeathBoomRemoteActorID = 5101;
    UMonster* monster = SpawnMonster(kSlime, 1, {0, 0, 0});
    Kill(*monster);
    RunDeath();
    EXPECT_EQ(effects.remoteActors, std::vector<int>{5101});
}

TEST_F(MonsterTest, TheFinalBossSlowsTheGameWhileItDiesThenClearsTheStage) {
    UMonster* boss = SpawnMonster(kVoidTitan, 1, {0, 0, 0});
    Kill(*boss);
    // One step into the death time runs at 0.4, while the stage has not been told yet.
    Step();
    EXPECT_FLOAT_EQ(UProjectMng::TimeScales().TimeScale_Event, 0.4f);
    EXPECT_FLOAT_EQ(static_cast<float>(qv::Time::timeScale()), 0.4f);
    EXPECT_TRUE(stage.gameStates.empty());
    // 8 s in place of the 2.4 s of RunDeath, because the slowed game needs longer to finish the
    // death.
    StepFrames(400, 0.02);
    EXPECT_FLOAT_EQ(UProjectMng::TimeScales().TimeScale_Event, 1.0f);
    EXPECT_EQ(stage.gameStates, std::vector<int>{8});
    EXPECT_EQ(run.exp, std::vector<int>{Row(kVoidTitan, 1).Exp});
}

TEST_F(MonsterTest, ACollectedTreasureBoxPaysItsDropAndCountsTheBox) {
    UMonster* chest = SpawnMonster(kTreasureChest, 1, {0, 0, 0});
    UMonster* crate = SpawnMonster(kSupplyCrate, 1, {3, 0, 0});
    EXPECT_EQ(stage.itemBoxes.size(), 2u);
    // Both boxes pay a buff, but only the treasure chest raises the box count and the achievement
    // check.
    chest->OnDie(eCAUSE_DIE::EatenByPlayer);
    crate->OnDie(eCAUSE_DIE::EatenByPlayer);
    RunDeath();
    ASSERT_EQ(effects.itemBuffs.size(), 2u);
    EXPECT_EQ(effects.itemBuffs[0].from, "Box_TreasureChest");
    EXPECT_EQ(effects.itemBuffs[0].display, Row(kTreasureChest, 1).BuffDisplay);
    EXPECT_NE(effects.itemBuffs[0].buffID, 0);
    EXPECT_EQ(run.itemBoxes, 1);
    EXPECT_EQ(achievements.checks, std::vector<std::string>{"treasure"});
    EXPECT_TRUE(run.exp.empty());
    EXPECT_EQ(std::count(effects.spawned.begin(), effects.spawned.end(),
                         "Box_TreasureChest " + resources->Prefab_ItemBoxEatEffect),
              1);
}

TEST_F(MonsterTest, ADisappearingMonsterPaysNothing) {
    player->transform().SetPosition({0, 0, -2});
    UMonsterData* active = SpawnPlaceholder(kBat, 1, {0, 0, 0});
    // Too far to be loaded: it has no model, so it must leave without effects. The list below
    // therefore holds one spawn and one disappearance, both from the near bat.
    UMonsterData* far = SpawnPlaceholder(kBat, 1, {0, 0, 50});
    StepFrames(2);
    stage.ServeLoadQueue();
    ASSERT_NE(active->GetMonster(), nullptr);
    active->OnStageLevelChanged(2);
    far->OnStageLevelChanged(2);
    RunDeath();
    EXPECT_TRUE(run.exp.empty());
    EXPECT_EQ(run.kills, 0);
    EXPECT_EQ(effects.spawned, (std::vector<std::string>{"Mon_Bat " + resources->Prefab_SpawnEffect,
                                                         "Mon_Bat " + resources->Prefab_DisappearEffect}));
    EXPECT_TRUE(stage.monsterData.empty());
}
}  // namespace

namespace {
TEST_F(MonsterTest, TheBehaviourChasesThePlayerAndStrikesInMeleeRange) {
    qv::GameObject* floor = qv::GameObject::Create("Floor");
    floor->SetLayer(20);
    auto* box = floor->AddComponent<qv::BoxCollider>();
    box->navigationStatic = true;
    // Puts the top of the floor at y = 0: the centre lies 0.5 down and the box is 1 high.
    box->center = {0, -0.5f, 0};
    box->size = {40, 1, 40};
    // The floor has to be marked and sized before baking, and the mesh ready before the slime
    // looks for a path.
    ASSERT_TRUE(qv::NavWorld::Get().Bake(qv::NavBakeSettings{}));

    player->transform().SetPosition({0, 0, 0});
    UMonster* slime = SpawnMonster(kSlime, 1, {0, 0, 7});
    const float hp = player->GetStat()->GetCurHP();
    // 5.5 units at 2 units a second, then a wind-up; the attack roll may hold it back a while
    for (int frame = 0; frame < 1000 && slime->GetCurBaseAni() != eANI::_Attack; ++frame) Step();
    EXPECT_LT(glm::distance(slime->transform().position(), player->transform().position()),
              Row(kSlime, 1).AttackRange + 0.3f);
    EXPECT_EQ(slime->GetCurBaseAni(), eANI::_Attack);
    // The player may evade a strike; the next ones come every couple of seconds.
    for (int frame = 0; frame < 600 && player->GetStat()->GetCurHP() >= hp; ++frame) Step();
    EXPECT_LT(player->GetStat()->GetCurHP(), hp) << "the lunge's attack box reached the player";
}
}  // namespace

namespace {
TEST_F(MonsterTest, ThePlayerCollectsAnItemBoxByWalkingIntoIt) {
    player->transform().SetPosition({0, 0, 0});
    UMonster* crate = SpawnMonster(kSupplyCrate, 1, {0, 0, 2});
    // The box may be destroyed during the walk, so the check below accepts either a gone box or a
    // dead one.
    const qv::Ref<UMonster> ref(crate);
    // W walks towards positive z, where the box stands 2 units ahead.
    HoldKey(qv::Key::W, true);
    StepFrames(40);
    HoldKey(qv::Key::W, false);
    // The key is released by now; these frames leave time for the pickup to be paid out.
    StepFrames(60);
    EXPECT_FALSE(static_cast<bool>(ref) && ref->IsLive());
    ASSERT_EQ(effects.itemBuffs.size(), 1u);
    EXPECT_EQ(effects.itemBuffs[0].from, "Box_SupplyCrate");
    EXPECT_EQ(run.itemBoxes, 0) << "a supply crate is no treasure";
}
}  // namespace
