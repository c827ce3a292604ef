/*
 * Evaluates an animation curve at a given time, holding the end values outside the keyed range and
 * stepping or blending between the two neighbouring keys inside it.
 */
#include "engine/anim/AnimationClip.h"

namespace qv {

Vec4 AnimationCurve::Sample(float time) const {
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Needs keys sorted by time. The early returns guarantee a key on both sides, with hi strictly
    // later than lo, so the division below has a nonzero divisor.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    auto lo = hi - 1;
    if (interpolation == CurveInterpolation::Step) return lo->value;
    float u = (time - lo->time) / (hi->time - lo->time);
    if (interpolation == CurveInterpolation::Smooth) u = u * u * (3 - 2 * u);
    return glm::mix(lo->value, hi->value, u);
}

}  // namespace qv
