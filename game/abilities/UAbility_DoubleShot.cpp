/*
 * Takes over the main shot: possession registers the ability with the manager, whose OnNormalShot
 * then calls OnMainShot in place of firing its own projectile.
 */
#include "game/abilities/UAbility_DoubleShot.h"

#include "game/actors/UPlayer.h"
#include "game/frame/FFunc.h"
#include "game/stage/FRemoteActorFactory.h"

QV_COMPONENT(UAbility_DoubleShot) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("MainShotOffset01", &UAbility_DoubleShot::MainShotOffset01)
        .Field("MainShotOffset02", &UAbility_DoubleShot::MainShotOffset02);
}

void UAbility_DoubleShot::OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) {
    UAbilityBase::OnPossess(mng, cause, info);
    mng.SetMainShotOverride(this);
}

void UAbility_DoubleShot::OnMainShot(int remoteActorID) {
    UPlayer* player = GetPlayer();
    if (!player) return;
    // Both projectiles share row and target and differ only in offset; by default one is shifted
    // 0.7 on x and the other not at all.
    for (const qv::Vec3& offset : {MainShotOffset01, MainShotOffset02})
        FRemoteActorFactory::CreateRemoteActor(remoteActorID, player, player, player->GetAttackTarget(), offset);
}
