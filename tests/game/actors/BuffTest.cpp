/*
 * Follows buffs from the moment they are added until they run out, are replaced or go with their
 * holder. The fixture swaps the shipped buff rows for twelve small ones and notes in `added` and
 * `removed` what the monster's delegates announce. The tests add rows by id, let time pass in
 * whole frames, and compare stats, remaining time, effects and hit points with values worked out
 * from the row. The monster starts with 50 hit points, from which the expected values are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/UStat_Player.h"
#include "game/actors/UStatBase.h"
#include "game/tables/MonsterEnums.h"
#include "tests/game/actors/ActorTestKit.h"

namespace {

// Frames of an exact binary length, so timers land on their boundaries.
constexpr double kFrame = 0.125;

class BuffTest : public ActorTest {
protected:
    BuffTest() {
        // In OVERLAP, 0 ignores a second buff of the same id, 1 replaces the first and 2 keeps
        // both. TIME is in seconds, and 0 leaves the buff in place for good. CYCLE is the time
        // between ticks, with 0 for no repetition. BUFF_CLASS 2 marks the debuffs. SKILL_ABLE 1
        // scales the value by the player's skill power, and 2 lengthens the time.
        UseBuffRows(
            "BUFF_ID,STRING,BUFF_ICON,BUFF_CLASS,EFF_START,EFF_END,BUFF_TYPE,OVERLAP,BUFF_VALUE01,BUFF_VALUE02,TIME,CYCLE,"
            "SKILL_ABLE\n"
            "1,T_1,Icon,1,,,600,0,0.2,0,2,0,0\n"
            "2,T_2,Icon,1,Eff_Begin,Eff_End,200,1,0,0,3,0,0\n"
            "3,T_3,Icon,1,,,300,2,0.3,0,2,0,0\n"
            "4,T_4,Icon,2,Eff_Burn,,110,1,0.5,0,3,1,0\n"
            "5,T_5,Icon,2,,Eff_IceBreak,100,0,0,0,1.5,0,0\n"
            "6,T_6,Icon,1,,,5000,2,10,20,0,0,0\n"
            "7,T_7,Icon,1,,,400,0,0.1,0,4,0,2\n"
            "8,T_8,Icon,1,,,600,0,0.2,0,4,0,1\n"
            "9,T_9,Icon,1,,,900,2,0.1,0,1,0,0\n"
            "10,T_10,Icon,1,,,1300,2,0,0,0.5,0,0\n"
            "11,T_11,Icon,2,,,110,2,1,0,3,0.5,0\n"
            "12,T_12,Icon,1,,,9000,1,1044.5,0,2,0,0\n");
        monster = SpawnMonster();
        // Bound to this one monster, so buffs on a player do not show in the two lists.
        monster->AddBuffDelegate.Add([this](FBuffElement* e) { added.push_back(e->TableInfo.ID); });
        monster->RemoveBuffDelegate.Add([this](FBuffElement* e) { removed.push_back(e->TableInfo.ID); });
    }
    int Count(const UCharacter& c, int id) const {
        return static_cast<int>(
            std::count_if(c.BuffList.begin(), c.BuffList.end(), [id](const auto& b) { return b->TableInfo.ID == id; }));
    }
    // Adding 0.5 rounds to the nearest frame: 0.875 s gives 7 frames and 1.5 s gives 12.
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    UTest_Monster* monster = nullptr;
    std::vector<int> added, removed;
};

TEST_F(BuffTest, PassIgnoresASecondBuffAndKeepsTheRemainingTime) {
    monster->AddBuff(1, 10, {});
    StepSeconds(1);
    monster->AddBuff(1, 10, {});
    EXPECT_EQ(Count(*monster, 1), 1);
    // 1 s is left of 2 s, so the ignored call did not start the time again.
    EXPECT_FLOAT_EQ(monster->BuffList[0]->GetLifeTime(), 1.0f);
    EXPECT_FLOAT_EQ(monster->GetStat()->Buff_AttackPowerRate, 0.2f);
    StepSeconds(1);
    EXPECT_EQ(Count(*monster, 1), 0);
    EXPECT_FLOAT_EQ(monster->GetStat()->Buff_AttackPowerRate, 0);
    EXPECT_EQ(added, (std::vector<int>{1}));
    EXPECT_EQ(removed, (std::vector<int>{1}));
}

TEST_F(BuffTest, OverrideRestartsWithoutTheEndEffectOfTheReplacedBuff) {
    monster->AddBuff(2, 10, {});
    StepSeconds(2);
    monster->AddBuff(2, 10, {});
    EXPECT_EQ(Count(*monster, 2), 1);
    EXPECT_FLOAT_EQ(monster->BuffList[0]->GetLifeTime(), 3.0f);
    // The replaced buff is announced as removed, yet no Eff_End appears among the spawned effects
    // below.
    EXPECT_EQ(removed, (std::vector<int>{2}));
    EXPECT_EQ(effects.spawned, (std::vector<std::string>{"Test_Monster InGame/Effect/Prefab/Eff_Begin",
                                                         "Test_Monster InGame/Effect/Prefab/Eff_Begin"}));
    EXPECT_EQ(effects.stopped.size(), 1u);  // the first begin effect
    EXPECT_TRUE(monster->GetStat()->IsInvisible());

    StepSeconds(3);  // runs out: the end effect plays once
    EXPECT_EQ(effects.spawned.back(), "Test_Monster InGame/Effect/Prefab/Eff_End");
    EXPECT_FALSE(monster->GetStat()->IsInvisible());
    EXPECT_EQ(removed, (std::vector<int>{2, 2}));
}

TEST_F(BuffTest, OverlapStacksValuesWithTheirOwnTimers) {
    monster->AddBuff(3, 10, {});
    StepSeconds(1);
    monster->AddBuff(3, 10, {});
    EXPECT_FLOAT_EQ(monster->GetStat()->Buff_MoveSpeedRate, 0.6f);
    // The agent's speed is 3 x (1 + 0.3 + 0.3) = 4.8. The first buff ends at 2 s and the second at
    // 3 s, and each takes its own 0.3 with it.
    EXPECT_FLOAT_EQ(monster->GetNavMeshAgent()->speed, 3 * 1.6f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(monster->GetStat()->Buff_MoveSpeedRate, 0.3f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(monster->GetStat()->Buff_MoveSpeedRate, 0);
    EXPECT_FLOAT_EQ(monster->GetNavMeshAgent()->speed, 3);
}

TEST_F(BuffTest, FireTicksAtOnceThenEverySecondOfGameTimeEvenWhileFrozen) {
    monster->AddBuff(5, 10, {});  // ice does not slow the ticks
    ASSERT_FLOAT_EQ(monster->GetTimeScale(), 0.001f);
    monster->AddBuff(4, 10, {});  // 10 x 0.5 each tick
    // 50 less a first tick of 5, which falls within the call to AddBuff itself.
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 45);
    // Seven frames end just short of the tick at 1 s; the single frame after them reaches it.
    StepSeconds(0.875);
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 45);
    Step(kFrame);
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 40);
    EXPECT_FLOAT_EQ(monster->GetTimeScale(), 0.001f);
    StepSeconds(0.5);  // the ice ends at 1.5 s and the end effect plays
    EXPECT_FLOAT_EQ(monster->GetTimeScale(), 1.0f);
    EXPECT_EQ(effects.spawned.back(), "Test_Monster InGame/Effect/Prefab/Eff_IceBreak");
    StepSeconds(1.5);  // ticks at 2 s and at 3 s, when it also runs out
    // Two more ticks of 5 take 40 down to 30, so the tick at 3 s still counts although the buff
    // ends there.
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 30);
    EXPECT_EQ(Count(*monster, 4), 0);
}

TEST_F(BuffTest, RefusalsByHolderState) {
    monster->monsterType = eMONSTER_TYPE::FinalBoss;
    monster->AddBuff(5, 10, {});
    EXPECT_EQ(Count(*monster, 5), 0);  // final bosses cannot be frozen

    monster->monsterType = eMONSTER_TYPE::Normal;
    monster->AddBuff(2, 10, {});  // invisible
    monster->AddBuff(4, 10, {});  // a debuff: refused
    monster->AddBuff(1, 10, {});  // a buff: taken
    EXPECT_EQ(Count(*monster, 4), 0);
    EXPECT_EQ(Count(*monster, 1), 1);

    // Id 0 adds nothing, and neither does a dead holder, so the two entries counted below are the
    // invisibility and the attack buff.
    monster->AddBuff(0, 10, {});
    // Set directly instead of through OnDie, so the buffs are still there for the next update to
    // clear.
    monster->bLive = false;
    monster->AddBuff(3, 10, {});
    EXPECT_EQ(monster->BuffList.size(), 2u);
    Step(kFrame);  // a dead holder loses everything at its next update
    EXPECT_TRUE(monster->BuffList.empty());
}

TEST_F(BuffTest, GoldPaysWithinItsRangeAndStaysAsAPermanentEntry) {
    std::vector<int> paid;
    // Sixty payments give both ends of the range, 10 and 20, the chance to turn up, and the
    // fixture's fixed seed makes the draws repeat. The row stacks, so each payment also leaves an
    // entry of its own.
    for (int i = 0; i < 60; ++i) monster->AddBuff(6, 10, {1, 2, 3});
    for (int gold : stage.gold) {
        EXPECT_GE(gold, 10);
        EXPECT_LE(gold, 20);
    }
    EXPECT_EQ(stage.gold.size(), 60u);
    EXPECT_NE(std::find(stage.gold.begin(), stage.gold.end(), 10), stage.gold.end());
    EXPECT_NE(std::find(stage.gold.begin(), stage.gold.end(), 20), stage.gold.end());
    ASSERT_EQ(feedback.numbers.size(), 60u);
    EXPECT_EQ(feedback.numbers[0].type, eDAMAGE_TYPE::Gold);
    EXPECT_EQ(feedback.numbers[0].value, stage.gold[0]);
    EXPECT_EQ(feedback.numbers[0].position, qv::Vec3(1, 2, 3));
    StepSeconds(10);
    EXPECT_EQ(Count(*monster, 6), 60);
}

TEST_F(BuffTest, SkillPowerOfTheStagePlayerLengthensOrScalesTheRow) {
    UTest_Player* player = SpawnPlayer();
    // The power is taken from the stage's player although the buffs land on the monster. Row 7
    // lasts 4 s x (1 + 0.5) = 6 s, and row 8 gives 0.2 x 0.5 = 0.1.
    player->skillPower = 0.5f;
    monster->AddBuff(7, 10, {});
    EXPECT_FLOAT_EQ(monster->BuffList.back()->GetDuration(), 6.0f);
    monster->AddBuff(8, 10, {});
    EXPECT_FLOAT_EQ(monster->BuffList.back()->GetSavedValue01(), 0.1f);
    EXPECT_FLOAT_EQ(monster->GetStat()->Buff_AttackPowerRate, 0.1f);
    StepSeconds(3);
    // Measured against the lengthened 6 s and not the row's 4 s: 3 / 6 = 0.5.
    EXPECT_NEAR(monster->BuffList.front()->GetLifeRate(), 0.5f, 1e-6f);
}

TEST_F(BuffTest, HealOnceWithoutCycleAndReleaseOfDebuffs) {
    // Lowered first so that there is room to heal: 20 + 10 % of 50 = 25.
    monster->GetStat()->_SetHP(20);
    monster->AddBuff(9, 10, {});  // 10 % of the maximum, once
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 25);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 25);

    monster->AddBuff(4, 10, {});
    monster->AddBuff(3, 10, {});
    // Row 10 takes off debuffs only: the burn goes and the speed buff stays.
    monster->AddBuff(10, 10, {});
    EXPECT_EQ(Count(*monster, 4), 0);
    EXPECT_EQ(Count(*monster, 3), 1);
}

TEST_F(BuffTest, AHolderKilledByATickLosesEveryBuffInThatFrame) {
    monster->AddBuff(1, 10, {});
    monster->AddBuff(3, 10, {});
    monster->AddBuff(11, 13, {});  // burns of 13 and 20 at once, then every 0.5 s
    monster->AddBuff(11, 20, {});
    // 50 - 13 - 20 = 17, so one more tick of 20 is enough to kill.
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 17);
    removed.clear();
    // Watches whether the monster still exists, because the plain pointer must not be used after
    // the last step.
    qv::Ref<UTest_Monster> alive(monster);
    // 0.375 s, one frame short of the next tick at 0.5 s.
    StepFrames(3, kFrame);
    EXPECT_TRUE(removed.empty());
    qv::LogCapture capture;
    Step(kFrame);  // the later burn ticks first and kills; the other does not tick the dead again
    EXPECT_EQ(log.back(), "die Test_Monster");
    EXPECT_EQ(std::count(log.begin(), log.end(), "die Test_Monster"), 1);
    EXPECT_TRUE(capture.Errors().empty());
    // Newest first, the reverse of the order in which they were added.
    EXPECT_EQ(removed, (std::vector<int>{11, 11, 3, 1}));  // all gone in the frame of the death
    EXPECT_FALSE(alive);                                   // and the monster with them
}

TEST_F(BuffTest, PlayerOnlyTypesReachThePlayersSide) {
    UTest_Player* player = SpawnPlayer();
    // The row's value of 1044.5 is cut to the ability id 1044, and the same id is taken back when
    // the 2 s are over.
    player->AddBuff(12, 10, {});
    StepSeconds(2);
    EXPECT_EQ(log, (FCallLog{"add ability 1044", "remove ability 1044"}));

    qv::LogCapture capture;
    // A monster has no abilities to add to, so the same row ends in a report.
    monster->AddBuff(12, 10, {});
    EXPECT_TRUE(capture.Contains("Assert !! ["));
}

}  // namespace
