#pragma once
#include "game/actors/UStatBase.h"
#include "game/tables/FTable_Monster.h"

// A monster's or item box's stats: the monster row scaled by the planet level and the run-wide rates.
class UStat_Monster : public UStatBase {
public:
    float HitMotionRate = 0;

    float GetTotalAttackDamage(UObject* hitter, float totalAttackPower, eDAMAGE_TYPE& dmgType) override;
    float GetFinalAttackPower() override;
    float GetFinalMoveSpeedRate() override;
    float GetFinalAttackSpeedRate() override;

    void SetTableInfo(const FTable_Monster::INFO& info);
    // Boss placeholders grow with the monsters left alive.
    void SetTableInfo(const FTable_Monster::INFO& info, float increaseHP, float increaseAttackPower,
                      float increaseMoveSpeed, float increaseRemoteActorSpeed);

    static float GetPlanetLevelRate_HP();
    static float GetPlanetLevelRate_AttackPower();
};
