/*
 * Turns a monster table row into live stats. SetTableInfo multiplies hit points and attack power
 * by the planet-level rates once and stores the results, while the GetFinal methods add buffs and
 * the stage's global monster rates on each call. A change of global rate therefore shows at once,
 * but a new planet level shows only after the next SetTableInfo.
 */
#include "game/actors/UStat_Monster.h"

#include "engine/assets/TypeRegistry.h"
#include "game/account/UAccountData.h"
#include "game/actors/FActorLinks.h"

QV_COMPONENT(UStat_Monster) { UStat_Monster::DescribeStatFields(t); }

namespace {

struct FGlobalRates {
    float attackPower = 0, moveSpeed = 0, attackSpeed = 0;
};

FGlobalRates GlobalMonsterRates() {
    IActorStage* stage = FActorLinks::Get().Stage;
    // With no stage the three rates are 0, which leaves the formulas below unchanged.
    if (!stage) return {};
    return {stage->GlobalMonster_AttackPowerRate(), stage->GlobalMonster_MoveSpeedRate(),
            stage->GlobalMonster_AttackSpeedRate()};
}

// 1 + increment x (planet level - 1): exactly 1 on the first planet.
float PlanetRate(float increment) {
    UAccountData* account = UAccountData::Inst();
    // A missing account counts as planet level 1. With increment 0.2, level 3 gives 1 + 0.2 x 2 =
    // 1.4.
    const int level = account ? account->GetAccountData().CurPlanetLevel : 1;
    return 1.0f + increment * static_cast<float>(level - 1);
}

}  // namespace

float UStat_Monster::GetPlanetLevelRate_HP() {
    return PlanetRate(FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlanetLevel_MonInc_HP() : 0.0f);
}

float UStat_Monster::GetPlanetLevelRate_AttackPower() {
    return PlanetRate(FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlanetLevel_MonInc_AtkPow() : 0.0f);
}

float UStat_Monster::GetTotalAttackDamage(UObject* /*hitter*/, float totalAttackPower, eDAMAGE_TYPE& dmgType) {
    dmgType = eDAMAGE_TYPE::Normal;
    return totalAttackPower;
}

float UStat_Monster::GetFinalAttackPower() {
    // Buff and global rates are summed before multiplying: base 100 with 0.2 and 0.1 gives 130,
    // not 132.
    return Base_AttackPower * (1.0f + Buff_AttackPowerRate + GlobalMonsterRates().attackPower);
}

float UStat_Monster::GetFinalMoveSpeedRate() {
    return Base_MoveSpeedRate * (1.0f + Buff_MoveSpeedRate + GlobalMonsterRates().moveSpeed);
}

float UStat_Monster::GetFinalAttackSpeedRate() {
    // Unlike move speed, the rates are added to the base itself: base 2 with a 0.5 buff gives 2.5,
    // not 3.
    return Base_AttackSpeedRate + Buff_AttackSpeedRate + GlobalMonsterRates().attackSpeed;
}

void UStat_Monster::SetTableInfo(const FTable_Monster::INFO& info) { SetTableInfo(info, 0, 0, 0, 0); }

void UStat_Monster::SetTableInfo(const FTable_Monster::INFO& info, float increaseHP, float increaseAttackPower,
                                 float increaseMoveSpeed, float increaseRemoteActorSpeed) {
    // Maximum and current are set together, so calling this refills the monster. A row of 100 with
    // increaseHP 0.5 and planet rate 1.4 gives 210.
    BaseHP = MaxHP = CurHP = (1.0f + increaseHP) * info.HP * GetPlanetLevelRate_HP();
    _NotifyHP();
    Base_AttackPower = (1.0f + increaseAttackPower) * info.AttackPower * GetPlanetLevelRate_AttackPower();
    Base_AttackSpeedRate = info.AttackSpeed;
    // The move and remote actor increases are flat additions to the row's rates, whereas the two
    // above are fractions of the row's value.
    Base_MoveSpeedRate = info.MoveSpeedRate + increaseMoveSpeed;
    HitMotionRate = info.HitMotionRate;
    RemoteActorSpeedRate = info.RemoteActorSpeedRate + increaseRemoteActorSpeed;
}
