#pragma once
#include "engine/core/Math.h"
#include "game/abilities/UAbilityBase.h"

// Double shot: the main shot becomes two projectiles, side by side at the two offsets (player axes).
class UAbility_DoubleShot : public UAbilityBase {
public:
    qv::Vec3 MainShotOffset01{0.7f, 0, 0};
    qv::Vec3 MainShotOffset02{0, 0, 0};

    bool IsTransient() const override { return false; }
    void OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) override;
    void OnMainShot(int remoteActorID) override;
};
