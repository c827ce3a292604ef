#pragma once
#include "game/frame/USingleton.h"

class IHitMethod;
class UCharacter;
class UObject;
struct FHitOutcome;

// Every point of damage in a stage passes here: the rolls are made, the outcome is resolved
// (`ResolveHit`), shown (texts, numbers, shake, hit effect), then applied: the target's hit hook and hit
// points, the attacker's drain and the shooter's hit hook.
class UCalcHitMng : public USingleton<UCalcHitMng> {
public:
    // `method` is the projectile (none for melee); `DamageRate` its damage factor; `buffID` the buff
    // the hit carries (0: none).
    void OnHit(UObject* Attacker, UObject* Hitter, const IHitMethod* method, float DamageRate, int buffID);

private:
    static void _PresentHit(const FHitOutcome& outcome, UCharacter& hitChar, const UCharacter* atkChar,
                            const IHitMethod* method);
};
