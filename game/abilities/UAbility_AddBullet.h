#pragma once
#include <vector>

#include "game/abilities/UAbilityBase.h"

// Extra bullets: one more projectile per entry on every normal shot, turned by the entry in degrees
// from the player's facing (0 keeps the projectile row's own placement).
class UAbility_AddBullet : public UAbilityBase {
public:
    std::vector<float> AddBulletList;

    void Awake() override { Mng_Shot = true; }
    void OnShot(int remoteActorID) override;
};
