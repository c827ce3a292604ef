/*
 * Writes the projectile ID into the player's stats, where it outlasts this object; a later
 * possession replaces the ID, and without a player or stats nothing is written.
 */
#include "game/abilities/UAbility_DeathBoom.h"

#include "game/actors/UPlayer.h"
#include "game/actors/UStat_Player.h"

QV_COMPONENT(UAbility_DeathBoom) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("RemoteActorID", &UAbility_DeathBoom::RemoteActorID);
}

void UAbility_DeathBoom::OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) {
    UAbilityBase::OnPossess(mng, cause, info);
    if (UPlayer* player = GetPlayer())
        if (UStat_Player* stat = player->GetStat_Player()) stat->DeathBoomRemoteActorID = RemoteActorID;
}
