/*
 * Pins the level cap of 10: the two speed stats stop there for good, while health and skill power
 * may pass it once the cap is lifted.
 */
#include <gtest/gtest.h>

#include "game/account/FCharacterStatRules.h"

namespace {

namespace Rules = FCharacterStatRules;

TEST(CharacterStatRulesTest, SpeedsStopAtTheCapAndTheOthersUntilTheCapIsLifted) {
    // These numbers must match the stat indexes that IsCapped takes.
    enum { HP = 0, AttackSpeed = 2, MoveSpeed = 3, SkillPower = 4 };
    struct Case {
        int stat, level;
        bool capLifted, capped;
    } cases[] = {
        {HP, 9, false, false},         {HP, 10, false, true},         {HP, 10, true, false},
        {HP, 25, true, false},         {SkillPower, 10, false, true}, {SkillPower, 10, true, false},
        {AttackSpeed, 9, true, false}, {AttackSpeed, 10, true, true}, {MoveSpeed, 10, true, true},
        {MoveSpeed, 11, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::IsCapped(c.stat, c.level, c.capLifted), c.capped)
            << "stat " << c.stat << " level " << c.level << (c.capLifted ? " lifted" : "");
}

TEST(CharacterStatRulesTest, FullyTrainedWhenEveryStatReachesTheCap) {
    FCharacterData data;
    data.Level_StatHP = data.Level_StatAttackPower = data.Level_StatAttackSpeed = data.Level_StatMoveSpeed = 10;
    // One stat at 9 is enough to deny full training. Raised to 12 it counts, so the rule is at
    // least 10, not exactly 10.
    data.Level_StatSkillPower = 9;
    EXPECT_FALSE(Rules::IsFullyTrained(data));
    data.Level_StatSkillPower = 12;
    EXPECT_TRUE(Rules::IsFullyTrained(data));
}

}  // namespace
