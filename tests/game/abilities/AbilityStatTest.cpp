/*
 * Checks what stat abilities do to the player's numbers. A table of cases pairs each ability with
 * a function that reads the affected value, and one parameterized test compares the change across
 * a single pick with the expected amount. Separate tests cover what one pick cannot show: how
 * repeated picks add up, what happens to current health when the maximum grows, which of two
 * boosts wins, and how an unknown stat is handled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/abilities/UAbility_Stat.h"
#include "game/actors/UStat_Player.h"
#include "game/stage/UPlayerData.h"
#include "game/tables/UTableManager.h"
#include "tests/game/abilities/AbilityTestKit.h"

namespace {

// What a stat ability changes, read through the player, its stats or the run.
struct StatCase {
    const char* name;
    int abilityID;
    std::function<float(UPlayer&)> read;
    float expectedChange;  // a function of the character's base values, given below
    // When set, this takes precedence over expectedChange, which is why such rows pass 0 there. It
    // serves changes that depend on the character's own stats.
    std::function<float(UPlayer&)> expectedFromBase = nullptr;
};

UStat_Player& Stats(UPlayer& p) { return *p.GetStat_Player(); }

class AbilityStats : public AbilityStageTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(AbilityStats, EachStatAbilityChangesItsStatOnce) {
    const StatCase& c = GetParam();
    const float before = c.read(*player);
    // Worked out before the pick, so the formula sees the character's values without the ability's
    // own contribution.
    const float expected = c.expectedFromBase ? c.expectedFromBase(*player) : c.expectedChange;
    Pick(c.abilityID);
    EXPECT_NEAR(c.read(*player) - before, expected, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AbilityStats,
    ::testing::Values(StatCase{"MaxHP share", 1013, [](UPlayer& p) { return Stats(p).GetMaxHP(); }, 0,
                               [](UPlayer& p) { return Stats(p).GetBaseHP() * 0.55f; }},
                      StatCase{"MaxHP constant", 1014, [](UPlayer& p) { return Stats(p).GetMaxHP(); }, 70},
                      StatCase{"drain", 1015, [](UPlayer& p) { return Stats(p).DrainHP; }, 0.07f},
                      // The character's passive (attack power +5 %) raises what the ability adds as well.
                      StatCase{"attack share", 1017, [](UPlayer& p) { return Stats(p).GetFinalAttackPower(); }, 0,
                               [](UPlayer& p) {
                                   // With a base attack of 100 and the passive's 5 %, a share of
                                   // 0.15 adds 100 x 0.15 x 1.05 = 15.75 rather than 15. The
                                   // constant row below likewise adds 3.15 rather than 3.
                                   return Stats(p).GetBaseAttackPower() * 0.15f * (1 + Stats(p).Buff_AttackPowerRate);
                               }},
                      StatCase{"attack constant", 1018, [](UPlayer& p) { return Stats(p).GetFinalAttackPower(); }, 0,
                               [](UPlayer& p) { return 3 * (1 + Stats(p).Buff_AttackPowerRate); }},
                      StatCase{"critical", 1020, [](UPlayer& p) { return Stats(p).GetCriticalRate(); }, 0.15f},
                      StatCase{"evade", 1021, [](UPlayer& p) { return Stats(p).GetFinalEvade(); }, 0.3f},
                      StatCase{"head shot", 1023, [](UPlayer& p) { return Stats(p).HeadShotRate; }, 0.08f},
                      StatCase{"experience", 1024, [](UPlayer&) { return UPlayerData::Inst()->ExpAddRate; }, 0.2f},
                      StatCase{"range", 1025, [](UPlayer& p) { return Stats(p).GetFinalAttackRangeRate(); }, 0.25f},
                      StatCase{"skill cooldown", 1026, [](UPlayer& p) { return p.Skill_CoolTimeReduceRate; }, 0.4f},
                      StatCase{"revive", 1028, [](UPlayer& p) { return static_cast<float>(p.ReviveCount); }, 1}),
    [](const ::testing::TestParamInfo<StatCase>& info) { return std::to_string(info.param.abilityID); });

TEST_F(AbilityStageTest, AMaxHPShareKeepsTheHealthFraction) {
    UStat_Player& stat = Stats(*player);
    const float base = stat.GetBaseHP();
    const float maxBefore = stat.GetMaxHP();
    Pick(1013);  // 0.55 of base HP, at full health
    EXPECT_FLOAT_EQ(stat.GetMaxHP(), maxBefore + base * 0.55f);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), stat.GetMaxHP());

    stat.SetHPRate(0.5f);
    Pick(1013);
    // Shares add up on base HP and do not compound: 2 x 0.55 = 1.1. If base and maximum both start
    // at 100, the maximum goes to 155 and then 210, and health at half moves from 77.5 to 105.
    EXPECT_FLOAT_EQ(stat.GetMaxHP(), maxBefore + base * 1.1f);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), stat.GetMaxHP() * 0.5f);
}

TEST_F(AbilityStageTest, TheLaterAngerBoostReplacesTheEarlier) {
    // The larger boost goes first, so neither adding the two nor keeping the higher one would give
    // the expected 1.0.
    Pick(1034);  // 1.6
    Pick(1022);  // 1.0
    EXPECT_FLOAT_EQ(Stats(*player).AttackAngerRate, 1.0f);
}

TEST_F(AbilityStageTest, FullRecoveryRaisesTheMaximumAndHealsToIt) {
    UStat_Player& stat = Stats(*player);
    const float maxBefore = stat.GetMaxHP();
    Pick(1016);  // at full health: 0.6 of base HP more
    EXPECT_FLOAT_EQ(stat.GetMaxHP(), maxBefore + stat.GetBaseHP() * 0.6f);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), stat.GetMaxHP());

    // Starting from a quarter separates healing from merely keeping the fraction. With base and
    // maximum at 100, health falls to 40 of 160, and the second pick must end at 220 of 220, not
    // 55.
    stat.SetHPRate(0.25f);
    Pick(1016);
    EXPECT_FLOAT_EQ(stat.GetMaxHP(), maxBefore + stat.GetBaseHP() * 1.2f);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), stat.GetMaxHP());
}

TEST_F(AbilityStageTest, SpeedBoostsRaiseTheFinalRates) {
    const float attack = Stats(*player).GetFinalAttackSpeedRate();
    const float move = Stats(*player).GetFinalMoveSpeedRate();
    Pick(1019);
    Pick(1029);
    EXPECT_GT(Stats(*player).GetFinalAttackSpeedRate(), attack);
    EXPECT_GT(Stats(*player).GetFinalMoveSpeedRate(), move);
}

TEST_F(AbilityStageTest, AnUnknownStatIsReportedByItsNameAndChangesNothing) {
    // The ability is built by hand and possessed directly, bypassing AddAbility, so its stat can
    // be set to a value outside the handled ones. Row 1013 only fills the argument.
    qv::GameObject* holder = qv::GameObject::Create("Odd", &mng->transform());
    auto* odd = holder->AddComponent<UAbility_Stat>();
    odd->Stat = static_cast<eSTAT>(42);
    odd->Value = 5;
    const float maxHP = Stats(*player).GetMaxHP();
    qv::LogCapture log;
    odd->OnPossess(*mng, UAbilityMng::eADD_CAUSE::Buff, *UTableManager::Inst()->Ability.Get(1013));
    EXPECT_TRUE(log.Contains("Default 정의 안됨 : 42"));
    EXPECT_FLOAT_EQ(Stats(*player).GetMaxHP(), maxHP);
}

}  // namespace
