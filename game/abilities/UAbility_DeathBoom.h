#pragma once
#include <cstdint>

#include "game/abilities/UAbilityBase.h"

// Death explosion: from now on every monster the player kills bursts into projectile RemoteActorID.
class UAbility_DeathBoom : public UAbilityBase {
public:
    std::int32_t RemoteActorID = 0;

    void OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) override;
};
