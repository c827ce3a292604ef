/*
 * Declares player stats as separate base, ability and buff parts. Most final values are put
 * together when asked for, so an added ability counts from the next read. Maximum hit points are
 * the exception: they are stored and recalculated when an ability adds to them.
 */
#pragma once
#include <cstdint>

#include "game/actors/UStatBase.h"

class IPlayerCombat;

// The player's stats: base values from the chosen character's upgrade levels, plus the ability parts.
class UStat_Player : public UStatBase {
public:
    // When off, the editor's base values are used and the account is not read.
    bool LoadFromAccountData = true;
    // Share of dealt damage returned as hit points: 0.1 of 50 damage heals 5.
    float DrainHP = 0;
    // Extra attack power rate at zero hit points; it scales with the missing share.
    float AttackAngerRate = 0;
    float HeadShotRate = 0;
    std::int32_t DeathBoomRemoteActorID = 0;
    // Invoked after the maximum hit points changed.
    ComDelegate _MaxHPChangedDelegate;

    float CriticalRate = 0.2f;
    // Multiplies the attack power on a critical: 2 turns 30 into 60.
    float CriticalPower = 2.0f;
    float Evade = 0.1f;

    void Awake() override;

    float GetTotalAttackDamage(UObject* hitter, float totalAttackPower, eDAMAGE_TYPE& dmgType) override;
    float GetFinalAttackPower() override;
    float GetFinalAttackRangeRate() override { return 1.0f + Ability_AttackRangeRate; }
    float GetFinalEvade() override { return Evade + Ability_Evade; }
    float GetFinalMoveSpeedRate() override;
    float GetFinalAttackSpeedRate() override;
    void OnAttack(float damage) override;
    void OnChangeHP(float val, eCAUSE cause) override;

    // Also rescales the current hit points and tells both delegates.
    void AddAbility_HP(float val);
    // The amounts add up over calls, so an ability is taken back by adding its negative value.
    void AddAbility_AttackPower(float val) { Ability_AttackPower += val; }
    void AddAbility_AttackSpeed(float val) { Ability_AttackSpeed += val; }
    void AddAbility_CriticalRate(float val) { Ability_CriticalRate += val; }
    void AddAbility_AttackRangeRate(float val) { Ability_AttackRangeRate += val; }
    void AddAbility_Evade(float val) { Ability_Evade += val; }
    void AddAbility_MoveSpeedRate(float val) { Ability_MoveSpeedRate += val; }

    float GetAbility_MaxHP() const { return Ability_MaxHP; }
    float GetCriticalRate() const { return CriticalRate + Ability_CriticalRate; }

protected:
    void _LoadFromAccount();
    void _CalcMaxHP();

    float Ability_MaxHP = 0;
    float Ability_AttackPower = 0;
    float Ability_AttackSpeed = 0;
    float Ability_CriticalRate = 0;
    float Ability_AttackRangeRate = 0;
    float Ability_Evade = 0;
    float Ability_MoveSpeedRate = 0;
};
