#include "game/abilities/UAbility_AttributeShot.h"

#include "engine/core/GameObject.h"
#include "game/actors/UPlayer.h"
#include "game/frame/FFunc.h"
#include "game/frame/UResourcesMng.h"
#include "game/stage/URemoteActor.h"

QV_COMPONENT(UAbility_AttributeShot) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("EffectPrefab", &UAbility_AttributeShot::EffectPrefab)
        .Field("DebuffID", &UAbility_AttributeShot::DebuffID)
        .Field("DebuffRate", &UAbility_AttributeShot::DebuffRate);
}

void UAbility_AttributeShot::OnCreatedRemoteActor(URemoteActor& remote) {
    // A standing blast (a shockwave round the player) lives as long as its own effects: a looping trail would
    // keep it, and its damage, alive for good. Trails belong to shots that fly.
    if (EffectPrefab.empty() || remote.MoveType == eMOVE_TYPE::None) return;
    UResourcesMng* resources = UResourcesMng::Inst();
    if (!resources) return;
    if (qv::GameObject* effect = resources->LoadObject(EffectPrefab))
        effect->transform().SetParent(&remote.transform(), false);
}

void UAbility_AttributeShot::OnHit(UCharacter& target) {
    // DebuffID 0 means no debuff, and the chance is then not rolled at all.
    if (DebuffID == 0 || !FFunc::IsInPercente(DebuffRate)) return;
    target.AddBuff(DebuffID, GetPlayer());
}
