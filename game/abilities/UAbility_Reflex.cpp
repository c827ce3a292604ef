/*
 * Stores the bounce count and damage loss in the player's RP_Reflex, so the effect does not depend
 * on this object.
 */
#include "game/abilities/UAbility_Reflex.h"

#include "game/actors/UPlayer.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UAbility_Reflex) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("ReflexCount", &UAbility_Reflex::ReflexCount).Field("ReduceDamageRate", &UAbility_Reflex::ReduceDamageRate);
}

void UAbility_Reflex::OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) {
    UAbilityBase::OnPossess(mng, cause, info);
    UPlayer* player = GetPlayer();
    if (!player) return;
    // Expects to be possessed once; a value already there is reported before the new one replaces
    // it.
    assert_cs::set(!player->RP_Reflex, "Reflex 가 이미 있습니다. ID = " + std::to_string(info.ID));
    player->RP_Reflex = FRemoteProp_Reflex{ReflexCount, ReduceDamageRate};
}
