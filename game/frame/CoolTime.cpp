/*
 * Measures a cooldown by comparing the game clock with the stored start time, with no per-frame
 * update. Expiry is noticed only when a query runs: that query clears Use, so later ones take
 * their not-in-use path until SetCoolTime starts the cooldown again.
 */
#include "game/frame/CoolTime.h"

#include "engine/core/Time.h"

namespace nsTIME {

namespace {
float Now() { return static_cast<float>(qv::Time::time()); }
// A zero-length cooldown runs for the instant it was set; it has nothing left to run.
float Share(float part, float whole) { return whole > 0 ? part / whole : 0.0f; }
}  // namespace

float CoolTime::_Elapsed() const { return Now() - StartTime; }

void CoolTime::SetCoolTime(float coolTime) {
    _CoolTime = coolTime;
    Use = true;
    StartTime = Now();
}

void CoolTime::Reset() {
    StartTime = 0;
    Use = false;
}

bool CoolTime::IsCoolTime() {
    if (!Use) return false;
    if (_Elapsed() > _CoolTime) {
        Use = false;
        return false;
    }
    return true;
}

float CoolTime::RemainRate() {
    float ignored = 0;
    return RemainRate(ignored);
}

float CoolTime::RemainRate(float& remainTime) {
    if (!Use) return -1.0f;
    const float elapsed = _Elapsed();
    if (elapsed > _CoolTime) {
        // The 0 is given once: with Use cleared, the next call returns -1.
        Use = false;
        remainTime = 0;
        return 0;
    }
    remainTime = _CoolTime - elapsed;
    return Share(remainTime, _CoolTime);
}

float CoolTime::FillRate() {
    if (!Use) return 1.0f;
    const float elapsed = _Elapsed();
    if (elapsed > _CoolTime) {
        Use = false;
        return 1.0f;
    }
    // With 5 seconds set and 2 elapsed this is 1 - 3/5 = 0.4.
    return 1.0f - Share(_CoolTime - elapsed, _CoolTime);
}

}  // namespace nsTIME
