/*
 * Drives monster placeholders through their life: a placeholder checks its distance to the player,
 * asks for a model when the player is near and gives it up when the player is far. A request goes
 * through the load queue, or first the wait list when the stage is full, and the model appears
 * once ServeLoadQueue is called, so tests let a check happen and then serve the queue. Further
 * tests cover level changes, the count of monsters in a run and the boss placeholder, which grows
 * with the number of monsters still alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"
#include "game/account/UGlobalData.h"
#include "game/actors/UMonsterDataAppoint.h"
#include "game/actors/UStat_Monster.h"
#include "tests/game/actors/CharacterTestKit.h"

namespace {
using eSPAWN_STATE = UMonsterData::eSPAWN_STATE;
constexpr int kSlime = 100101;
constexpr int kSupplyCrate = 190101;

class MonsterDataTest : public CharacterTest {
protected:
    MonsterDataTest() { player = SpawnPlayer(); }

    // One distance check happens every 0.2 s: a quarter second covers exactly one.
    void NextCheck() { StepFrames(10, 0.025); }
    // For a placeholder at the origin, x is the distance under test.
    void PutPlayerAt(float x) { player->transform().SetPosition({x, 0, 0}); }

    UPlayer* player = nullptr;
};

struct DistanceCase {
    float from;  // where the player stands first, the placeholder being at the origin
    float to;    // where the player walks next
    eSPAWN_STATE afterFirst;
    eSPAWN_STATE afterSecond;
};

class PlaceholderDistance : public MonsterDataTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(PlaceholderDistance, LoadsWithinTheLoadDistanceAndUnloadsBeyondTheOther) {
    const DistanceCase c = GetParam();
    PutPlayerAt(c.from);
    UMonsterData* data = SpawnPlaceholder(kSlime, 1, {0, 0, 0});
    NextCheck();
    // Serving does nothing when the first place was too far to queue a load.
    stage.ServeLoadQueue();
    EXPECT_EQ(data->SpawnState, c.afterFirst);
    PutPlayerAt(c.to);
    NextCheck();
    stage.ServeLoadQueue();
    EXPECT_EQ(data->SpawnState, c.afterSecond);
}

// The middle distance of 5.0 keeps whatever was there: a loaded model stays and an unloaded one is
// not loaded. This gap between the two limits keeps a player who stands near one of them from
// loading and unloading over and over.
INSTANTIATE_TEST_SUITE_P(
    Distances, PlaceholderDistance,
    ::testing::Values(DistanceCase{3.9f, 5.0f, eSPAWN_STATE::LoadedModel, eSPAWN_STATE::LoadedModel},
                      DistanceCase{5.0f, 3.9f, eSPAWN_STATE::UnloadModel, eSPAWN_STATE::LoadedModel},
                      DistanceCase{3.9f, 6.1f, eSPAWN_STATE::LoadedModel, eSPAWN_STATE::UnloadModel},
                      DistanceCase{8.0f, 6.0f, eSPAWN_STATE::UnloadModel, eSPAWN_STATE::UnloadModel}));

TEST_F(MonsterDataTest, DistancesComeFromTheDeviceSettings) {
    auto* global = qv::GameObject::Create("GlobalData")->AddComponent<UGlobalData>();
    // Squared distances, so 2 and 3 units. Standing at 2.5 would load under the limits the other
    // tests use (3.9 is enough there), but here 6.25 is above 4; at 1.9 it is 3.61.
    global->LoadModel_SqrDist = 2 * 2;
    global->UnloadModel_SqrDist = 3 * 3;
    PutPlayerAt(2.5f);
    UMonsterData* data = SpawnPlaceholder(kSlime, 1, {0, 0, 0});
    NextCheck();
    EXPECT_EQ(data->SpawnState, eSPAWN_STATE::UnloadModel);
    PutPlayerAt(1.9f);
    NextCheck();
    EXPECT_EQ(data->SpawnState, eSPAWN_STATE::LoadModelQueue);
}

TEST_F(MonsterDataTest, TheCheckRunsEveryFifthOfASecond) {
    // Far away at the check made on spawning, so that check asks for nothing.
    PutPlayerAt(10);
    UMonsterData* data = SpawnPlaceholder(kSlime, 1, {0, 0, 0});  // the first check runs at once
    PutPlayerAt(1);
    // Three steps make 0.15 s, short of the next check; the fourth reaches 0.2 s.
    StepFrames(3, 0.05);
    EXPECT_EQ(data->SpawnState, eSPAWN_STATE::UnloadModel);
    Step(0.05);
    EXPECT_EQ(data->SpawnState, eSPAWN_STATE::LoadModelQueue);
}

TEST_F(MonsterDataTest, AFullStageHoldsMonstersBackButNotItemBoxes) {
    // With room for no monster at all, the slime waits while the crate goes straight to the queue.
    stage.maxActive = 0;
    PutPlayerAt(1);
    UMonsterData* slime = SpawnPlaceholder(kSlime, 1, {0, 0, 0});
    UMonsterData* crate = SpawnPlaceholder(kSupplyCrate, 1, {0, 0, 1});
    NextCheck();
    EXPECT_EQ(slime->SpawnState, eSPAWN_STATE::WaitLoadModel);
    EXPECT_EQ(stage.waitList.size(), 1u);
    EXPECT_EQ(crate->SpawnState, eSPAWN_STATE::LoadModelQueue);

    stage.maxActive = 20;
    NextCheck();
    EXPECT_EQ(slime->SpawnState, eSPAWN_STATE::LoadModelQueue);
    EXPECT_TRUE(stage.waitList.empty());
    stage.ServeLoadQueue();
    stage.ServeLoadQueue();
    EXPECT_EQ(stage.itemBoxes.size(), 1u);
    EXPECT_EQ(stage.monsters.size(), 1u);
}

TEST_F(MonsterDataTest, AReloadedModelKeepsItsHitPointsShowsNoSecondSpawnEffectAndRestartsItsPhase) {
    PutPlayerAt(1);
    UMonsterData* data = SpawnPlaceholder(kSlime, 1, {0, 0, 0});
    NextCheck();
    stage.ServeLoadQueue();
    UMonster* monster = data->GetMonster();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->transform().parent(), &stage.monsterRoot->transform());
    Step();
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);
    // Damage before the unload, to be found again after the reload.
    monster->GetStat()->OnChangeHP(-10, UStatBase::eCAUSE::Attack);

    PutPlayerAt(7);
    NextCheck();
    EXPECT_EQ(data->SpawnState, eSPAWN_STATE::UnloadModel);
    // The monster is switched off, not destroyed: the placeholder keeps it, and the reload brings
    // back the same object with its hit points.
    EXPECT_FALSE(monster->gameObject().activeSelf());
    EXPECT_TRUE(stage.monsters.empty());
    EXPECT_EQ(stage.removedCauses.back(), eCAUSE_DIE::UnLoadedModel);

    PutPlayerAt(1);
    NextCheck();
    stage.ServeLoadQueue();
    EXPECT_EQ(data->GetMonster(), monster);
    EXPECT_TRUE(monster->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), Row(kSlime, 1).HP - 10);
    EXPECT_EQ(std::count(effects.spawned.begin(), effects.spawned.end(), "Mon_Slime " + resources->Prefab_SpawnEffect),
              1);
    // A reload clears the running graph; the phase is set again at the next step.
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::None);
    Step();
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);
    EXPECT_TRUE(monster->GetCurFSM()->isRunning());
}

TEST_F(MonsterDataTest, AMonsterKilledAsThePlayerWalksAwayStillDiesAndPays) {
    PutPlayerAt(1);
    UMonsterData* data = SpawnPlaceholder(kSlime, 1, {0, 0, 0});
    NextCheck();
    stage.ServeLoadQueue();
    UMonster* monster = data->GetMonster();
    ASSERT_NE(monster, nullptr);
    monster->GetStat()->OnChangeHP(-1e9f, UStatBase::eCAUSE::Attack);
    // Past the unload distance while the die routine runs: 120 frames of 0.025 s make 3 s, about
    // 15 distance checks, and none of them may unload the dying monster before its kill is
    // counted.
    PutPlayerAt(10);
    StepFrames(120, 0.025);
    EXPECT_EQ(run.kills, 1);
    EXPECT_TRUE(stage.monsterData.empty());
}

TEST_F(MonsterDataTest, APlaceholderThatDiesQueuedIsSkippedAndLeavesTheStage) {
    PutPlayerAt(1);
    UMonsterData* data = SpawnPlaceholder(kSlime, 1, {0, 0, 0});
    NextCheck();
    // The entry is still in the queue at this point, so serving it has to notice the death.
    data->OnDie(eCAUSE_DIE::ChangedLevel);
    stage.ServeLoadQueue();
    Step();
    EXPECT_TRUE(stage.monsters.empty());
    EXPECT_TRUE(stage.monsterData.empty());
}

TEST_F(MonsterDataTest, NormalMonstersAreCountedFinalBossesAndBoxesAreNot) {
    // No queue is served here, so the count is made for placeholders and not for loaded models.
    SpawnPlaceholder(kSlime, 1, {20, 0, 0});
    SpawnPlaceholder(100201, 3, {20, 0, 0});  // elite
    SpawnPlaceholder(kSupplyCrate, 1, {20, 0, 0});
    EXPECT_EQ(run.total, 2);
}

struct BossCase {
    int live;
    // One plus the monsters alive, at most 20 of them: 7 gives 8, 30 gives 21, 0 gives 1. Attack
    // power grows by the same factor.
    float hpTimes;
    // Added to the row's speed rate: the same capped count without the one.
    float addedRate;
};

class BossPlaceholder : public MonsterDataTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossPlaceholder, GrowsWithTheMonstersLeftAliveUpToTheCap) {
    run.liveOverride = GetParam().live;
    qv::GameObject* object = qv::GameObject::Create("BossPoint");
    object->transform().SetPosition({0, 0, 30});
    auto* boss = object->AddComponent<UMonsterDataAppoint>();
    // The boss is there after one step, without the load queue being served.
    Step();
    ASSERT_EQ(boss->SpawnState, eSPAWN_STATE::Boss);
    UMonster* monster = boss->GetMonster();
    ASSERT_NE(monster, nullptr);
    const FTable_Monster::INFO& row = Row(110101, 1);
    EXPECT_EQ(monster->GetMonsterType(), eMONSTER_TYPE::FinalBoss);
    EXPECT_FLOAT_EQ(monster->GetStat()->GetMaxHP(), GetParam().hpTimes * row.HP);
    EXPECT_FLOAT_EQ(monster->GetStat()->GetBaseAttackPower(), GetParam().hpTimes * row.AttackPower);
    EXPECT_FLOAT_EQ(monster->GetStat()->RemoteActorSpeedRate, row.RemoteActorSpeedRate + GetParam().addedRate);
    ASSERT_EQ(hud.bossAppear.size(), 1u);
    EXPECT_EQ(hud.bossAppear[0].Remain, static_cast<int>(GetParam().addedRate));
    EXPECT_EQ(hud.bossAppear[0].IsMaxRemain, GetParam().live >= 20);
    EXPECT_FLOAT_EQ(hud.bossAppear[0].RaisedHP, GetParam().hpTimes * row.HP);
}

INSTANTIATE_TEST_SUITE_P(Remain, BossPlaceholder,
                         ::testing::Values(BossCase{7, 8, 7}, BossCase{30, 21, 20}, BossCase{0, 1, 0}));

TEST_F(MonsterDataTest, ALevelUpKeepsTheShareOfHitPoints) {
    UMonster* monster = nullptr;
    PutPlayerAt(1);
    UMonsterData* data = SpawnPlaceholder(kSlime, 1, {0, 0, 0});
    NextCheck();
    stage.ServeLoadQueue();
    monster = data->GetMonster();
    // The share survives, not the points: at level 2 the monster has 0.4 times the new maximum.
    monster->GetStat()->SetHPRate(0.4f);
    data->OnStageLevelChanged(2);
    EXPECT_FLOAT_EQ(monster->GetStat()->GetMaxHP(), Row(kSlime, 2).HP);
    EXPECT_FLOAT_EQ(monster->GetStat()->GetHPRate(), 0.4f);
    EXPECT_EQ(monster->GetTableInfo()->StageLevel, 2);
    ASSERT_EQ(resources->EffectQueue.size(), 1u);
    EXPECT_EQ(resources->EffectQueue.front().Prefab, resources->Prefab_MonsterLevelUpText);
    EXPECT_EQ(resources->EffectQueue.front().Object.get(), monster);
    data->OnStageLevelChanged(99);  // no row: the old one stays
    EXPECT_EQ(monster->GetTableInfo()->StageLevel, 2);
}
}  // namespace
