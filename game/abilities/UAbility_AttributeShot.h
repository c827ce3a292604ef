#pragma once
#include <cstdint>
#include <string>

#include "game/abilities/UAbilityBase.h"

// An elemental shot: every player projectile carries the element's effect, and every hit gives the
// target the element's debuff at DebuffRate.
class UAbility_AttributeShot : public UAbilityBase {
public:
    std::string EffectPrefab;
    std::int32_t DebuffID = 0;
    float DebuffRate = 1;

    void Awake() override {
        Mng_RemoteActor = true;
        Mng_Hit = true;
    }
    void OnUnpossess() override {}
    void OnCreatedRemoteActor(URemoteActor& remote) override;
    void OnHit(UCharacter& target) override;
};
