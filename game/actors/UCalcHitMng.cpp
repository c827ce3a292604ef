/*
 * Carries one hit from contact to consequence. OnHit gathers attacker, target and method into an
 * FHitRoll, lets ResolveHit decide, and has _PresentHit show the result before any health changes.
 * Only a hit that was not evaded goes on to the target's reaction, the damage, the pose hold and
 * the attacker's hooks. The order matters because the reaction may already end the target.
 */
#include "game/actors/UCalcHitMng.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FHitOutcome.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStatBase.h"
#include "game/frame/FFunc.h"
#include "game/frame/FMath.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"
#include "game/tables/EffectEnums.h"

QV_COMPONENT(UCalcHitMng) {}

namespace {

// Hit-stop on the struck body: long enough to read as weight, short enough not to stall a horde.
constexpr float kCriticalHoldSeconds = 0.05f;
constexpr float kKillHoldSeconds = 0.08f;

void ShowDamageNumber(eDAMAGE_TYPE type, float damage, UCharacter& hitChar) {
    if (IActorFeedback* feedback = FActorLinks::Get().Feedback)
        feedback->ShowDamageNumber(type, FMath::RoundToInt(damage), hitChar.GetLocation(eLOCATION::Top));
}

bool DamageNumbersEnabled() {
    const UProjectMng* project = UProjectMng::Inst();
    return project && project->_EnableDamageNum;
}

std::string TextEffect(FHitOutcome::eText text) {
    IActorEffects* effects = FActorLinks::Get().Effects;
    if (!effects) return {};
    switch (text) {
        case FHitOutcome::eText::Miss: return effects->Prefab_MissText();
        case FHitOutcome::eText::HeadShot: return effects->Prefab_HeadShotText();
        case FHitOutcome::eText::Critical: return effects->Prefab_Critical();
        case FHitOutcome::eText::None: break;
    }
    return {};
}

}  // namespace

void UCalcHitMng::OnHit(UObject* Attacker, UObject* Hitter, const IHitMethod* method, float DamageRate, int buffID) {
    auto* atkChar = dynamic_cast<UCharacter*>(Attacker);
    // A dead attacker counts as none from here on, so its stats are not read and its hooks do not
    // run.
    if (atkChar && !atkChar->IsLive()) atkChar = nullptr;
    auto* hitChar = dynamic_cast<UCharacter*>(Hitter);
    if (!hitChar || !hitChar->IsLive()) return;
    UStatBase* hitStat = hitChar->GetStat();
    if (!hitStat) return;

    qv::Vec3 attackerPosition{0, 0, 0};
    float attackPower = 0;
    FHitRoll roll;
    roll.DamageRate = DamageRate;
    // With no living attacker, monsters take no hit at all, while the player and the clone are hit
    // with the power the method saved. DamageType keeps its default Normal here, so such a hit is
    // never critical.
    if (!atkChar) {
        switch (hitChar->GetRTTI()) {
            case eRTTI::Monster: return;
            // The clone stands in for the player: a shot of a monster that died on the way hits it the same way.
            case eRTTI::PlayerDoubleTeam:
            case eRTTI::Player:
                if (!method) return;
                attackerPosition = method->GetHitPosition();
                attackPower = roll.RawDamage = method->GetSavedAttackPower();
                break;
            default: assert_cs::def(EnumName(hitChar->GetRTTI())); return;
        }
    } else {
        UStatBase* atkStat = atkChar->GetStat();
        if (!atkStat) return;
        attackerPosition = atkChar->transform().position();
        attackPower = atkStat->GetFinalAttackPower();
        roll.RawDamage = atkStat->GetTotalAttackDamage(hitChar, attackPower, roll.DamageType);
    }
    // A method marked IsDoNotEvade skips the evasion roll altogether; a hit without a method can
    // always be evaded.
    if (!(method && method->IsDoNotEvade())) roll.Evaded = FFunc::IsInPercente(hitStat->GetFinalEvade());
    roll.TargetInvisible = hitStat->IsInvisible();
    roll.ByPlayer = atkChar && atkChar->GetRTTI() == eRTTI::Player;

    const FHitOutcome outcome = ResolveHit(roll);
    _PresentHit(outcome, *hitChar, atkChar, method);
    if (outcome.Evaded) return;

    // The target gets both the final damage and the unscaled attack power: a saved power of 30 at
    // rate 0.5 passes 15 and 30.
    hitChar->OnHitted(attackerPosition, outcome.Damage, attackPower, buffID);
    // Only the living take damage: a hit buff may already have ended the target.
    if (!hitChar->IsLive()) return;
    hitStat->OnChangeHP(-outcome.Damage, UStatBase::eCAUSE::Attack);
    // Liveness is read again after the health change, so a critical hit that kills holds for 0.08
    // seconds, not 0.05.
    if (!hitChar->IsLive()) hitChar->HoldPose(kKillHoldSeconds);
    else if (outcome.Text == FHitOutcome::eText::Critical) hitChar->HoldPose(kCriticalHoldSeconds);

    // Reached after a killing blow too, but not when the target was already dead before the health
    // change.
    if (atkChar) {
        atkChar->OnAttacked(outcome.Damage);
        // A projectile brings its shooter's hook; a blow asks the striker.
        if (roll.ByPlayer)
            if (IPlayerCombat* hook = method ? method->GetOwnerHitHook() : atkChar->GetPlayerCombat())
                hook->OnAbilityHit(*hitChar);
    }
}

void UCalcHitMng::_PresentHit(const FHitOutcome& outcome, UCharacter& hitChar, const UCharacter* atkChar,
                              const IHitMethod* method) {
    if (outcome.CameraShake)
        if (IActorFeedback* feedback = FActorLinks::Get().Feedback) feedback->CameraShake(0);
    if (outcome.Text != FHitOutcome::eText::None) hitChar.OnEffect(TextEffect(outcome.Text));
    if (outcome.Number && DamageNumbersEnabled()) ShowDamageNumber(*outcome.Number, outcome.Damage, hitChar);
    if (!outcome.HitEffect) return;
    // The method's effect takes precedence; the attacker's is used only for a hit without a
    // method.
    if (method) hitChar.OnEffect(method->GetHitEffect());
    else if (atkChar) hitChar.OnEffect(atkChar->GetHitEffect());
}
