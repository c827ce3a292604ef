/*
 * Checks how the stat components turn base values, ability gains, buffs and stage-wide rates into
 * final numbers, and how health reacts to damage, healing and drain. Most tests spawn a character
 * from the kit, write the parts directly and compare the getters with a value worked out by hand.
 * The player's and clone's tests also cover where starting values come from, so there the order of
 * creation matters: the data or the player must exist before the component that reads it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/actors/UStat_Monster.h"
#include "game/actors/UStat_Player.h"
#include "game/actors/UStat_PlayerDoubleTeam.h"
#include "tests/game/actors/ActorTestKit.h"

namespace {

class StatTest : public ActorTest {
protected:
    UStat_Player& PlayerStat(UCharacter& c) { return *c.GetStat_Player(); }
};

// Attack power adds base and ability first and then applies the buff: (10 + 2) * 1.5 = 18. For
// move speed the ability and buff shares are summed before they scale the base, 1.2 * (1 + 0.25 +
// 0.25) = 1.8, which times the speed of 5 gives 9. Attack speed is a plain sum, 1 + 0.3 + 0.2.
// Evade starts at 0.1, so adding 0.05 gives 0.15.
TEST_F(StatTest, PlayerFinalValuesCombineBaseAbilityAndBuffParts) {
    UTest_Player* player = SpawnPlayer();
    UStat_Player& stat = PlayerStat(*player);
    stat.Base_AttackPower = 10;
    stat.AddAbility_AttackPower(2);
    stat.Buff_AttackPowerRate = 0.5f;
    stat.Base_MoveSpeedRate = 1.2f;
    stat.AddAbility_MoveSpeedRate(0.25f);
    stat.Buff_MoveSpeedRate = 0.25f;
    stat.Base_AttackSpeedRate = 1;
    stat.AddAbility_AttackSpeed(0.3f);
    stat.Buff_AttackSpeedRate = 0.2f;
    stat.AddAbility_AttackRangeRate(0.4f);
    stat.AddAbility_Evade(0.05f);

    EXPECT_FLOAT_EQ(stat.GetFinalAttackPower(), 12 * 1.5f);
    EXPECT_FLOAT_EQ(stat.GetFinalMoveSpeedRate(), 1.2f * 1.5f);
    EXPECT_FLOAT_EQ(stat.GetMoveSpeed(), 5 * 1.2f * 1.5f);
    EXPECT_FLOAT_EQ(stat.GetFinalAttackSpeedRate(), 1.5f);
    EXPECT_FLOAT_EQ(stat.GetFinalAttackRangeRate(), 1.4f);
    EXPECT_FLOAT_EQ(stat.GetFinalEvade(), 0.15f);
}

// The bonus grows with the share of health lost. At a quarter of health, 0.75 is missing, so 10
// becomes 10 * (1 + 1 * 0.75) = 17.5, and at full health it adds nothing.
TEST_F(StatTest, AngerRaisesAttackPowerAsHitPointsFall) {
    UStat_Player& stat = PlayerStat(*SpawnPlayer());
    stat.AttackAngerRate = 1;
    EXPECT_FLOAT_EQ(stat.GetFinalAttackPower(), 10);
    stat.SetHPRate(0.25f);
    EXPECT_FLOAT_EQ(stat.GetFinalAttackPower(), 17.5f);
}

TEST_F(StatTest, MonsterValuesFollowTheRowThePlanetAndTheRunWideRates) {
    UTest_Monster* monster = SpawnMonster();
    UStat_Monster& stat = *monster->GetStat_Monster();
    FTable_Monster::INFO row;
    row.HP = 100;
    row.AttackPower = 4;
    row.AttackSpeed = 1.2f;
    row.MoveSpeedRate = 0.8f;
    row.HitMotionRate = 0.6f;
    row.RemoteActorSpeedRate = 1;
    // The planet level and the two stage increases are set before SetTableInfo, which works them
    // into the stored health and attack power.
    UseAccount().GetAccountData().CurPlanetLevel = 3;
    stage.incHP = 0.5f;
    stage.incAtk = 0.25f;
    stat.SetTableInfo(row);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), 200);
    EXPECT_FLOAT_EQ(stat.GetMaxHP(), 200);
    EXPECT_FLOAT_EQ(stat.GetBaseAttackPower(), 6);

    // The run-wide rates are set after the row was applied and still count, because the final
    // getters read them on each call. For attack power they add up with the buff: 1 - 0.3 + 0.1 =
    // 0.8. Attack speed adds its rate to the row's value, 1.2 + 0.3, while move speed is
    // multiplied, 0.8 * 1.5.
    stage.globalAttackPower = -0.3f;
    stage.globalMoveSpeed = 0.5f;
    stage.globalAttackSpeed = 0.3f;
    stat.Buff_AttackPowerRate = 0.1f;
    EXPECT_FLOAT_EQ(stat.GetFinalAttackPower(), 6 * 0.8f);
    EXPECT_FLOAT_EQ(stat.GetFinalMoveSpeedRate(), 0.8f * 1.5f);
    EXPECT_FLOAT_EQ(stat.GetFinalAttackSpeedRate(), 1.5f);
    EXPECT_FLOAT_EQ(stat.GetFinalEvade(), 0);

    // The extra rates multiply what the plain call gave: health 200 * (1 + 1) = 400, attack power
    // 6 * (1 + 0.5) = 9, projectile speed 1 * (1 + 0.5) = 1.5. Health starts again from the row,
    // so a second call does not build on the first.
    stat.SetTableInfo(row, 1, 0.5f, 0.2f, 0.5f);
    EXPECT_FLOAT_EQ(stat.GetMaxHP(), 400);
    EXPECT_FLOAT_EQ(stat.GetBaseAttackPower(), 9);
    EXPECT_FLOAT_EQ(stat.RemoteActorSpeedRate, 1.5f);
}

// Health under 1 counts as dead and is set to 0, so 1.2 - 0.4 = 0.8 kills. The one exception is
// buff damage on the player, which stops at 1.
TEST_F(StatTest, HitPointChangesClampAtTheMaximumAndKillBelowOne) {
    struct Case {
        const char* what;
        float start;
        float change;
        UStatBase::eCAUSE cause;
        bool onPlayer;
        float expected;
        bool dies;
    };
    const Case cases[] = {
        {"buff tick on the player stops at 1", 1.5f, -10, UStatBase::eCAUSE::Buff, true, 1, false},
        {"a player at 1 ignores buff damage", 1, -0.5f, UStatBase::eCAUSE::Buff, true, 1, false},
        {"the same tick kills a monster", 1.5f, -10, UStatBase::eCAUSE::Buff, false, 0, true},
        {"below 1 but above 0 still dies", 1.2f, -0.4f, UStatBase::eCAUSE::Buff, false, 0, true},
        {"attacks are not floored for the player", 5, -4.5f, UStatBase::eCAUSE::Attack, true, 0, true},
        {"healing stops at the maximum", 40, 100, UStatBase::eCAUSE::Ability, false, 50, false},
    };
    for (const Case& c : cases) {
        // A new character for each case, so a death or leftover health cannot carry over into the
        // next one.
        UCharacter* who = c.onPlayer ? static_cast<UCharacter*>(SpawnPlayer()) : SpawnMonster();
        UStatBase& stat = *who->GetStat();
        stat._SetHP(c.start);
        int notices = 0;
        // Added after the starting health is set, so only notices caused by the change itself are
        // counted.
        stat._HPChangedDelegate.Add([&notices] { ++notices; });
        stat.OnChangeHP(c.change, c.cause);
        EXPECT_FLOAT_EQ(stat.GetCurHP(), c.expected) << c.what;
        EXPECT_EQ(!who->IsLive(), c.dies) << c.what;
        // Healing that reaches the maximum notifies twice, so a listener has to cope with being
        // called more than once for one change.
        if (c.change > 0 && c.expected == stat.GetMaxHP()) {
            EXPECT_EQ(notices, 2) << c.what;
        }
    }
}

TEST_F(StatTest, InvisibilityDropsLossesButNotHealing) {
    UStatBase& stat = *SpawnMonster()->GetStat();
    stat.Increase_Invisible();
    stat.OnChangeHP(-20, UStatBase::eCAUSE::Attack);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), 50);
    // The health is lowered first, since at the full 50 a heal would be cut off at the maximum and
    // show nothing.
    stat._SetHP(10);
    stat.OnChangeHP(5, UStatBase::eCAUSE::Buff);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), 15);

    qv::LogCapture capture;
    // Increase and decrease have to be paired. The first call balances the increase above and
    // stays silent; the second has nothing left to undo and logs an assert.
    stat.Decrease_Invisible();
    EXPECT_TRUE(capture.Errors().empty());
    stat.Decrease_Invisible();
    EXPECT_TRUE(capture.Contains("Assert !! ["));
}

// Half of 100 stays half after the maximum rises by 50, so current health goes from 50 to 75
// rather than staying or gaining the full 50.
TEST_F(StatTest, RaisingTheMaximumKeepsTheShareOfHealth) {
    UStat_Player& stat = PlayerStat(*SpawnPlayer());
    stat.SetHPRate(0.5f);
    int maxNotices = 0;
    stat._MaxHPChangedDelegate.Add([&maxNotices] { ++maxNotices; });
    stat.AddAbility_HP(50);
    EXPECT_FLOAT_EQ(stat.GetMaxHP(), 150);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), 75);
    EXPECT_EQ(maxNotices, 1);
}

TEST_F(StatTest, DrainReturnsAShareOfDealtDamageWhileThePlayerLives) {
    UTest_Player* player = SpawnPlayer();
    UStat_Player& stat = PlayerStat(*player);
    stat._SetHP(50);
    stat.DrainHP = 0.1f;
    stat.OnAttack(30);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), 53);
    // Only the flag is cleared and the health stays at 53, so the missing gain of 3 can come from
    // nothing but the check for a living player.
    player->bLive = false;
    stat.OnAttack(30);
    EXPECT_FLOAT_EQ(stat.GetCurHP(), 53);
}

// Rates of 0 and 1 make each roll certain. A critical doubles the damage, and a head shot deals
// exactly the target's current health, here an odd 57.4 that no other rule would produce.
TEST_F(StatTest, CriticalAndHeadShotRollsDecideTheRawDamage) {
    UTest_Player* player = SpawnPlayer();
    UTest_Monster* monster = SpawnMonster();
    UStat_Player& stat = PlayerStat(*player);
    monster->GetStat()->_SetHP(57.4f);
    struct Case {
        float critical, headShot;
        eMONSTER_TYPE target;
        eDAMAGE_TYPE type;
        float damage;
    };
    const Case cases[] = {
        {0, 0, eMONSTER_TYPE::Normal, eDAMAGE_TYPE::Normal, 10},
        {1, 0, eMONSTER_TYPE::Normal, eDAMAGE_TYPE::Critical, 20},
        {0, 1, eMONSTER_TYPE::Normal, eDAMAGE_TYPE::HeadShot, 57.4f},
        {1, 1, eMONSTER_TYPE::Elite, eDAMAGE_TYPE::Critical, 20},  // head shots only on normal monsters
        {0, 1, eMONSTER_TYPE::FinalBoss, eDAMAGE_TYPE::Normal, 10},
    };
    for (const Case& c : cases) {
        stat.CriticalRate = c.critical;
        stat.HeadShotRate = c.headShot;
        monster->monsterType = c.target;
        // Passed by reference and filled in by the call, so it is set back for each case.
        eDAMAGE_TYPE type = eDAMAGE_TYPE::Normal;
        EXPECT_FLOAT_EQ(stat.GetTotalAttackDamage(monster, 10, type), c.damage);
        EXPECT_EQ(type, c.type);
    }
    eDAMAGE_TYPE type = eDAMAGE_TYPE::Normal;
    // Without a target there is no damage, even though both rates may still be set from the last
    // case.
    EXPECT_FLOAT_EQ(stat.GetTotalAttackDamage(nullptr, 10, type), 0);
}

TEST_F(StatTest, TheCriticalChanceIsTwentyPercentByDefault) {
    UTest_Player* player = SpawnPlayer();
    UTest_Monster* monster = SpawnMonster();
    UStat_Player& stat = PlayerStat(*player);
    int critical = 0;
    constexpr int kRolls = 2000;
    for (int i = 0; i < kRolls; ++i) {
        eDAMAGE_TYPE type = eDAMAGE_TYPE::Normal;
        stat.GetTotalAttackDamage(monster, 10, type);
        critical += type == eDAMAGE_TYPE::Critical;
    }
    // Allows 340 to 460 criticals in 2000 rolls. The standard deviation is about 0.009, so the
    // margin of 0.03 is a little over three of them.
    EXPECT_NEAR(critical / double(kRolls), 0.2, 0.03);
}

TEST_F(StatTest, ThePlayerTakesItsBaseValuesFromTheChosenCharactersLevels) {
    // A reference into the account itself. The levels have to be written before the object below
    // is created, as the stat takes its base values from them at that point.
    FCharacterData& record = *UseAccount().GetCurrentCharacterData();
    record.Level_StatHP = 12;  // beyond the table: grown by the row's rate
    record.Level_StatAttackPower = 3;
    record.Level_StatAttackSpeed = 2;
    record.Level_StatMoveSpeed = 4;
    record.Level_StatSkillPower = 5;
    const FTable_Character::INFO& row = *tables->Character.Get(record.CharacterTableID);

    qv::GameObject* object = InstantiateJson(R"({"name": "Hero", "components": [
        {"type": "UStat_Player"}, {"type": "UTest_Player"}]})");
    auto* player = object->GetComponent<UTest_Player>();
    UStat_Player& stat = *player->GetStat_Player();
    EXPECT_FLOAT_EQ(stat.GetMaxHP(), row.GetStatHP_Val(12));
    EXPECT_FLOAT_EQ(stat.GetCurHP(), row.GetStatHP_Val(12));
    EXPECT_FLOAT_EQ(stat.GetBaseAttackPower(), row.GetStatAttackPower_Val(3));
    EXPECT_FLOAT_EQ(stat.Base_AttackSpeedRate, row.GetStatAttackSpeed(2)->Value);
    EXPECT_FLOAT_EQ(stat.Base_MoveSpeedRate, row.GetStatMoveSpeed(4)->Value);
    // The skill power level ends up on the player, not in the stat component.
    EXPECT_FLOAT_EQ(player->skillPower, row.GetStatSkillPower_Val(5));
}

// The clone has its own health of 100 but takes the rest from the player: attack power is scaled
// by skill power, 10 * 0.5, evade is passed on as 0.1 + 0.2, and its own SyncMoveSpeed is
// multiplied by the player's rate.
TEST_F(StatTest, TheCloneAnswersWithThePlayersValuesAndSkillPower) {
    UTest_Player* player = SpawnPlayer();
    player->skillPower = 0.5f;
    UStat_Player& playerStat = PlayerStat(*player);
    playerStat.AddAbility_Evade(0.2f);
    playerStat.Base_MoveSpeedRate = 2;

    qv::GameObject* cloneObject = qv::GameObject::Create("Clone");
    // Finds the player's stat by itself when it is added, so the player has to be spawned first.
    auto* cloneStat = cloneObject->AddComponent<UStat_PlayerDoubleTeam>();
    cloneStat->SyncMoveSpeed = 4;
    EXPECT_EQ(cloneStat->StatPlayer, &playerStat);
    EXPECT_FLOAT_EQ(cloneStat->GetMaxHP(), 100);
    EXPECT_FLOAT_EQ(cloneStat->GetFinalAttackPower(), 10 * 0.5f);
    EXPECT_FLOAT_EQ(cloneStat->GetFinalEvade(), 0.3f);
    EXPECT_FLOAT_EQ(cloneStat->GetMoveSpeed(), 4 * 2);
}

}  // namespace
