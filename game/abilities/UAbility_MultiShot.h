#pragma once
#include "game/abilities/UAbilityBase.h"

// Repeated shot: every normal attack fires once more after MultiShotDelay seconds, its projectiles'
// damage rate multiplied by MultiShotDamageRate.
class UAbility_MultiShot : public UAbilityBase {
public:
    float MultiShotDelay = 0.1f;
    float MultiShotDamageRate = 1.0f;

    void OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) override;
};
