/*
 * Stores the damage loss in the player's RP_Piercing, so the effect does not depend on this
 * object.
 */
#include "game/abilities/UAbility_Piercing.h"

#include "game/actors/UPlayer.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UAbility_Piercing) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("ReduceDamageRate", &UAbility_Piercing::ReduceDamageRate);
}

void UAbility_Piercing::OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) {
    UAbilityBase::OnPossess(mng, cause, info);
    UPlayer* player = GetPlayer();
    if (!player) return;
    // Expects to be possessed once; a value already there is reported before the new one replaces
    // it.
    assert_cs::set(!player->RP_Piercing, "Piercing 이 이미 있습니다. ID = " + std::to_string(info.ID));
    player->RP_Piercing = FRemoteProp_Piercing{ReduceDamageRate};
}
