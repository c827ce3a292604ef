#pragma once
#include "game/actors/UStat_Player.h"

// The clone's stats: its own hit points and move speed, the player's rates, and the player's attack
// power scaled by the player's skill power.
class UStat_PlayerDoubleTeam : public UStatBase {
public:
    UStat_Player* StatPlayer = nullptr;

    void Awake() override;

    float GetTotalAttackDamage(UObject* hitter, float totalAttackPower, eDAMAGE_TYPE& dmgType) override;
    float GetFinalAttackPower() override;
    float GetFinalAttackRangeRate() override;
    float GetFinalEvade() override;
    float GetFinalMoveSpeedRate() override;
    float GetFinalAttackSpeedRate() override;
};
