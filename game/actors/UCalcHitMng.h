#pragma once
#include "game/frame/USingleton.h"

class UCharacter;
class UObject;

// Every point of damage in a stage passes here: evasion, critical and head-shot hits, the damage with
// its floor of 1, the feedback, then the target's hit hook and hit points and the attacker's drain.
class UCalcHitMng : public USingleton<UCalcHitMng> {
public:
    // `method` is the projectile (none for melee); `DamageRate` its damage factor; `buffID` the buff
    // the hit carries (0: none).
    void OnHit(UObject* Attacker, UObject* Hitter, UObject* method, float DamageRate, int buffID);
    void _OnHitEffect(UCharacter* atkChar, UCharacter* hitChar, UObject* method);
};
