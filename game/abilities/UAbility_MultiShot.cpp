/*
 * Hands delay and damage rate to the manager on possession; the manager does the repeating, so the
 * effect does not depend on this object afterwards.
 */
#include "game/abilities/UAbility_MultiShot.h"

QV_COMPONENT(UAbility_MultiShot) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("MultiShotDelay", &UAbility_MultiShot::MultiShotDelay);
    t.Field("MultiShotDamageRate", &UAbility_MultiShot::MultiShotDamageRate);
}

void UAbility_MultiShot::OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) {
    UAbilityBase::OnPossess(mng, cause, info);
    mng.SetMultiShot(MultiShotDelay, MultiShotDamageRate);
}
