/*
 * Common ground of the abilities: possession stores the manager, table row and cause, and
 * GetPlayer then asks that manager afresh on each call, so no player pointer is kept here.
 */
#include "game/abilities/UAbilityBase.h"

#include <string>

#include "game/actors/UPlayer.h"
#include "game/frame/assert_cs.h"

void UAbilityBase::OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) {
    AbilityMng = qv::Ref<UAbilityMng>(&mng);
    TableInfo = info;
    AddCause = cause;
}

void UAbilityBase::OnUnpossess() {
    assert_cs::set(false, "해당 어빌리티의 OnUnpossess 가 존재 하지 않음. 프로그래머에게 문의 ID = " +
                              std::to_string(TableInfo.ID));
}

UPlayer* UAbilityBase::GetPlayer() const { return AbilityMng ? AbilityMng->GetPlayer() : nullptr; }
