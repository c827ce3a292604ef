#pragma once
#include <cstdint>

#include "game/abilities/UAbilityBase.h"

// Bouncing: the player's bouncing projectiles jump on to the nearest other monster ReflexCount times.
class UAbility_Reflex : public UAbilityBase {
public:
    std::int32_t ReflexCount = 2;
    float ReduceDamageRate = 0.25f;

    void OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) override;
};
