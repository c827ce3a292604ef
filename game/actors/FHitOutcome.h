#pragma once
#include <optional>

#include "game/actors/ActorEnums.h"

// A hit once the attacker's stats and the rolls are in: all its outcome depends on.
struct FHitRoll {
    float RawDamage = 0;  // before the hit's damage factor
    eDAMAGE_TYPE DamageType = eDAMAGE_TYPE::Normal;
    float DamageRate = 1;  // the hit's damage factor; 0 deals the floor of 1 and shows no number
    bool Evaded = false;
    bool TargetInvisible = false;  // nothing of the hit shows on the target
    bool ByPlayer = false;         // the attacker is the living player
};

// What a hit does, decided before anything is shown or changed.
struct FHitOutcome {
    enum class eText { None, Miss, HeadShot, Critical };

    bool Evaded = false;  // an evaded hit shows at most its text and changes nothing
    float Damage = 0;     // never below 1
    eText Text = eText::None;
    bool CameraShake = false;
    std::optional<eDAMAGE_TYPE> Number;  // the damage number, shown when the player turned them on
    bool HitEffect = false;              // the projectile's, else the attacker's hit effect
};

FHitOutcome ResolveHit(const FHitRoll& roll);
