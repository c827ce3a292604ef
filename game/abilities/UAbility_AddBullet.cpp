/*
 * Adds projectiles to the normal shot through the manager's shot list: entries of 15 and -15 give
 * two more of the same projectile row, aimed at the player's attack target.
 */
#include "game/abilities/UAbility_AddBullet.h"

#include "game/actors/UPlayer.h"
#include "game/frame/FFunc.h"
#include "game/stage/FRemoteActorFactory.h"

QV_COMPONENT(UAbility_AddBullet) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("AddBulletList", &UAbility_AddBullet::AddBulletList);
}

void UAbility_AddBullet::OnShot(int remoteActorID) {
    UPlayer* player = GetPlayer();
    if (!player) return;
    for (float angle : AddBulletList)
        FRemoteActorFactory::CreateRemoteActor(remoteActorID, player, player, player->GetAttackTarget(), angle);
}
