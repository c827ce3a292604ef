#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/abilities/UAbilityBase.h"

// Lightning: every AttackCycle seconds it strikes a monster near the player, preferring the second
// nearest so that it does not only hit what the shots already hit.
class UAbility_AttributeLightning : public UAbilityBase {
public:
    std::string EffectPrefab;
    float DamageApplyDelay = 0.1f;
    qv::Vec2 AttackCycle{1, 2};
    float Distance = 10;
    float AttackPowerRate = 0.2f;

    bool IsTransient() const override { return false; }
    void OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) override;

private:
    qv::Routine CO_AttackCycle();
};
