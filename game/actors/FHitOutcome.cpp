/*
 * Decides what a hit does from its rolled inputs alone, touching no character, so the caller can
 * show and apply the result in its own order.
 */
#include "game/actors/FHitOutcome.h"

#include <algorithm>

FHitOutcome ResolveHit(const FHitRoll& roll) {
    FHitOutcome outcome;
    outcome.Damage = std::max(1.0f, roll.RawDamage * roll.DamageRate);
    const bool shown = !roll.TargetInvisible;
    // Damage is already filled in here: an evaded hit of 40 at rate 0.5 still reports 20, so
    // callers must test Evaded before applying it.
    if (roll.Evaded) {
        outcome.Evaded = true;
        if (shown) outcome.Text = FHitOutcome::eText::Miss;
        return outcome;
    }
    if (shown && roll.DamageRate > 0) {
        switch (roll.DamageType) {
            case eDAMAGE_TYPE::HeadShot: outcome.Text = FHitOutcome::eText::HeadShot; break;
            case eDAMAGE_TYPE::Critical:
                outcome.CameraShake = roll.ByPlayer;
                outcome.Text = FHitOutcome::eText::Critical;
                outcome.Number = eDAMAGE_TYPE::Critical;
                break;
            case eDAMAGE_TYPE::Normal: outcome.Number = eDAMAGE_TYPE::Normal; break;
            default: break;
        }
    }
    outcome.HitEffect = shown;
    return outcome;
}
