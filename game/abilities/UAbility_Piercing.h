#pragma once
#include "game/abilities/UAbilityBase.h"

// Piercing: the player's piercing projectiles fly through what they hit, losing damage on each target.
class UAbility_Piercing : public UAbilityBase {
public:
    float ReduceDamageRate = 0.25f;

    void OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) override;
};
