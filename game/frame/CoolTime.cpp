#include "game/frame/CoolTime.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace nsTIME {

namespace {
// The clock sums frame deltas: an elapsed time that should land on the length exactly is off by rounding
// noise far below this, so "exactly the length" (which still runs) is the same whenever the cooldown started.
constexpr double kBoundaryTolerance = 1e-9;
double Now() { return qv::Time::time(); }
// A zero-length cooldown runs for the instant it was set; it has nothing left to run.
float Share(float part, float whole) { return whole > 0 ? part / whole : 0.0f; }
}  // namespace

double CoolTime::_Elapsed() const { return Now() - StartTime; }

bool CoolTime::_IsOver(double elapsed) const { return elapsed > static_cast<double>(_CoolTime) + kBoundaryTolerance; }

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
    if (_IsOver(_Elapsed())) {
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
    const double elapsed = _Elapsed();
    if (_IsOver(elapsed)) {
        Use = false;
        remainTime = 0;
        return 0;
    }
    remainTime = std::max(0.0f, static_cast<float>(_CoolTime - elapsed));
    return Share(remainTime, _CoolTime);
}

float CoolTime::FillRate() {
    if (!Use) return 1.0f;
    const double elapsed = _Elapsed();
    if (_IsOver(elapsed)) {
        Use = false;
        return 1.0f;
    }
    return 1.0f - Share(std::max(0.0f, static_cast<float>(_CoolTime - elapsed)), _CoolTime);
}

}  // namespace nsTIME
