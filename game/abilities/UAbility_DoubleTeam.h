#pragma once
#include "game/abilities/UAbilityBase.h"

// The clone: its template carries a UPlayerDoubleTeam beside the player, which fights for as long as
// the ability is held (a skill's buff lends it for the buff's time) and goes with the ability's object.
class UAbility_DoubleTeam : public UAbilityBase {
public:
    bool IsTransient() const override { return false; }
};
