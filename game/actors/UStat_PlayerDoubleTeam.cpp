/*
 * Gives the player's clone its combat values by asking the player's stat on each call, so upgrades
 * and buffs gained later reach the clone too. Only the hit points start from a value of its own.
 * Awake looks the player up once through the stage, and the getters below depend on that pointer.
 */
#include "game/actors/UStat_PlayerDoubleTeam.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"

QV_COMPONENT(UStat_PlayerDoubleTeam) { UStat_PlayerDoubleTeam::DescribeStatFields(t); }

namespace {
// The clone always starts with this many hit points.
constexpr float kCloneBaseHP = 100;
}  // namespace

void UStat_PlayerDoubleTeam::Awake() {
    UCharacter* player = FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlayer() : nullptr;
    StatPlayer = player ? player->GetStat_Player() : nullptr;
    // Set before the base Awake so that it starts from the clone's value.
    BaseHP = kCloneBaseHP;
    UStatBase::Awake();
}

// Without its player (none in the stage) the clone answers neutral values.
float UStat_PlayerDoubleTeam::GetTotalAttackDamage(UObject* hitter, float totalAttackPower, eDAMAGE_TYPE& dmgType) {
    // With a player, the headshot and critical rolls use the player's rates.
    return StatPlayer ? StatPlayer->GetTotalAttackDamage(hitter, totalAttackPower, dmgType) : totalAttackPower;
}

float UStat_PlayerDoubleTeam::GetFinalAttackPower() {
    if (!StatPlayer) return Base_AttackPower;
    UCharacter* player = StatPlayer->GetParent();
    IPlayerCombat* combat = player ? player->GetPlayerCombat() : nullptr;
    // The player's final power already includes anger and buffs; skill power is multiplied on top.
    // A power of 200 with skill rate 0.5 gives 100, and without a combat part the factor is 1.
    return StatPlayer->GetFinalAttackPower() * (combat ? combat->Skill_AttackPowerRate() : 1.0f);
}

float UStat_PlayerDoubleTeam::GetFinalAttackRangeRate() {
    return StatPlayer ? StatPlayer->GetFinalAttackRangeRate() : UStatBase::GetFinalAttackRangeRate();
}

float UStat_PlayerDoubleTeam::GetFinalEvade() {
    return StatPlayer ? StatPlayer->GetFinalEvade() : UStatBase::GetFinalEvade();
}

float UStat_PlayerDoubleTeam::GetFinalMoveSpeedRate() {
    return StatPlayer ? StatPlayer->GetFinalMoveSpeedRate() : Base_MoveSpeedRate;
}

float UStat_PlayerDoubleTeam::GetFinalAttackSpeedRate() {
    return StatPlayer ? StatPlayer->GetFinalAttackSpeedRate() : Base_AttackSpeedRate;
}
