/*
 * Holds the hit points and the ice and invisible counters behind the stats of a character. Writes
 * to CurHP are followed by a notification, so a single change can notify twice when it is then
 * capped or floored.
 */
#include "game/actors/UStatBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/actors/UCharacter.h"
#include "game/frame/assert_cs.h"

namespace {
// Ice all but stops a character's own clock.
constexpr float kIceTimeScale = 0.001f;
}  // namespace

void UStatBase::Awake() {
    GetParent();
    MaxHP = CurHP = BaseHP;
    _NotifyHP();
}

UCharacter* UStatBase::GetParent() {
    if (!Parent) Parent = GetComponent<UCharacter>();
    return Parent;
}

// Needs MaxHP above zero, since the division comes before the clamp.
float UStatBase::GetHPRate() const { return std::clamp(CurHP / MaxHP, 0.0f, 1.0f); }

void UStatBase::SetHPRate(float rate) {
    CurHP = MaxHP * rate;
    _NotifyHP();
}

void UStatBase::SetHPFullRecovery() {
    CurHP = MaxHP;
    _NotifyHP();
}

void UStatBase::_SetHP(float val) {
    CurHP = val;
    _NotifyHP();
}

void UStatBase::OnChangeHP(float val, eCAUSE /*cause*/) {
    // Only losses are blocked here; healing still passes.
    if (val < 0 && InvisibleCount > 0) return;
    CurHP += val;
    _NotifyHP();
    if (CurHP > MaxHP) {
        CurHP = MaxHP;
        _NotifyHP();
    }
    // Less than one point counts as empty: 10 points less 9.5 leave 0.5, which becomes 0 and
    // starts the death.
    if (CurHP < 1) {
        CurHP = 0;
        _NotifyHP();
        if (UCharacter* owner = GetParent()) owner->OnDie(eCAUSE_DIE::HP_Empty);
    }
}

void UStatBase::Increase_Ice() {
    // Overlapping ices share one slowdown: the first sets it and the last removal restores the
    // clock.
    if (++IceCount == 1)
        if (UCharacter* owner = GetParent()) owner->SetTimeScale(kIceTimeScale);
}

void UStatBase::Decrease_Ice() {
    assert_cs::set(IceCount > 0);
    if (--IceCount == 0)
        if (UCharacter* owner = GetParent()) owner->ResetTimeScale();
}

void UStatBase::Increase_Invisible() { ++InvisibleCount; }

void UStatBase::Decrease_Invisible() {
    assert_cs::set(InvisibleCount > 0);
    --InvisibleCount;
}
