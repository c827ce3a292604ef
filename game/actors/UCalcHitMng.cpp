#include "game/actors/UCalcHitMng.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStatBase.h"
#include "game/frame/FFunc.h"
#include "game/frame/FMath.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UCalcHitMng) {}

namespace {

// The shot's view of a projectile: whether it may be evaded and the attack power saved at firing.
// Projectiles provide it; the hit resolver never needs more of them.
const IHitMethod* AsHitMethod(UObject* method) { return dynamic_cast<const IHitMethod*>(method); }

void ShowDamageNumber(eDAMAGE_TYPE type, float damage, UCharacter& hitChar) {
    if (IActorFeedback* feedback = FActorLinks::Get().Feedback)
        feedback->ShowDamageNumber(type, FMath::RoundToInt(damage), hitChar.GetLocation(eLOCATION::Top));
}

bool DamageNumbersEnabled() {
    const UProjectMng* project = UProjectMng::Inst();
    return project && project->_EnableDamageNum;
}

std::string SharedEffect(std::string (IActorEffects::*which)()) {
    return FActorLinks::Get().Effects ? (FActorLinks::Get().Effects->*which)() : std::string();
}

}  // namespace

void UCalcHitMng::OnHit(UObject* Attacker, UObject* Hitter, UObject* method, float DamageRate, int buffID) {
    auto* atkChar = dynamic_cast<UCharacter*>(Attacker);
    if (atkChar && !atkChar->IsLive()) atkChar = nullptr;
    auto* hitChar = dynamic_cast<UCharacter*>(Hitter);
    if (!hitChar || !hitChar->IsLive()) return;
    UStatBase* hitStat = hitChar->GetStat();
    if (!hitStat) return;

    qv::Vec3 attackerPosition{0, 0, 0};
    float attackPower = 0;
    float rawDamage = 0;
    eDAMAGE_TYPE dmgType = eDAMAGE_TYPE::Normal;
    if (!atkChar) {
        switch (hitChar->GetRTTI()) {
            case eRTTI::Monster:
                return;
            // The clone stands in for the player: a shot of a monster that died on the way hits it the same way.
            case eRTTI::PlayerDoubleTeam:
            case eRTTI::Player: {
                if (!method) return;
                const IHitMethod* shot = AsHitMethod(method);
                assert_cs::set(shot);
                if (!shot) return;
                attackerPosition = method->transform().position();
                attackPower = rawDamage = shot->GetSavedAttackPower();
                break;
            }
            default:
                assert_cs::def(EnumName(hitChar->GetRTTI()));
                return;
        }
    } else {
        UStatBase* atkStat = atkChar->GetStat();
        if (!atkStat) return;
        attackerPosition = atkChar->transform().position();
        attackPower = atkStat->GetFinalAttackPower();
        rawDamage = atkStat->GetTotalAttackDamage(hitChar, attackPower, dmgType);
    }

    const float damage = std::max(1.0f, rawDamage * DamageRate);

    bool evaded = false;
    const IHitMethod* shot = method ? AsHitMethod(method) : nullptr;
    if (method) assert_cs::set(shot);
    if (!(shot && shot->IsDoNotEvade())) evaded = FFunc::IsInPercente(hitStat->GetFinalEvade());

    const bool invisible = hitStat->IsInvisible();
    if (evaded) {
        if (!invisible) hitChar->OnEffect(SharedEffect(&IActorEffects::Prefab_MissText));
        return;
    }

    if (!invisible && DamageRate > 0) {
        switch (dmgType) {
            case eDAMAGE_TYPE::HeadShot:
                hitChar->OnEffect(SharedEffect(&IActorEffects::Prefab_HeadShotText));
                break;
            case eDAMAGE_TYPE::Critical:
                if (atkChar && atkChar->GetRTTI() == eRTTI::Player && FActorLinks::Get().Feedback)
                    FActorLinks::Get().Feedback->CameraShake(0);
                hitChar->OnEffect(SharedEffect(&IActorEffects::Prefab_Critical));
                if (DamageNumbersEnabled()) ShowDamageNumber(eDAMAGE_TYPE::Critical, damage, *hitChar);
                break;
            case eDAMAGE_TYPE::Normal:
                if (DamageNumbersEnabled()) ShowDamageNumber(eDAMAGE_TYPE::Normal, damage, *hitChar);
                break;
            default:
                break;
        }
    }
    if (!invisible) _OnHitEffect(atkChar, hitChar, method);

    hitChar->OnHitted(attackerPosition, damage, attackPower, buffID);
    // Only the living take damage: a hit buff may already have ended the target.
    if (!hitChar->IsLive()) return;
    hitStat->OnChangeHP(-damage, UStatBase::eCAUSE::Attack);

    if (atkChar) {
        atkChar->OnAttacked(damage);
        if (atkChar->GetRTTI() == eRTTI::Player)
            if (IPlayerCombat* player = atkChar->GetPlayerCombat()) player->OnAbilityHit(*hitChar, method);
    }
}

void UCalcHitMng::_OnHitEffect(UCharacter* atkChar, UCharacter* hitChar, UObject* method) {
    if (!hitChar) return;
    if (method)
        hitChar->OnEffect(method->GetHitEffect());
    else if (atkChar)
        hitChar->OnEffect(atkChar->GetHitEffect());
}
