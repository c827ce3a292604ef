/*
 * Works out angle differences, eased and stepped movement, 2D directions and rounding, without
 * keeping any state. The Interp overloads for vectors and floats share the same three factor
 * functions, so a curve changed there changes for both.
 */
#include "game/frame/FMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// One correction is enough for differences up to 540 degrees either way, and two atan2 angles
// differ by at most 360. From 170 to -170 the raw -340 becomes 20.
float WrapDegrees(float d) {
    if (d > 180.0f) d -= 360.0f;
    else if (d < -180.0f) d += 360.0f;
    return d;
}
float Angle2D(const qv::Vec3& v) { return std::atan2(v.z, v.x) * FMath::Rad2Deg; }
}  // namespace

float FMath::GetIncludedDegree2D(const qv::Vec3& from, const qv::Vec3& to) {
    return WrapDegrees(Angle2D(to) - Angle2D(from));
}

float FMath::FindDeltaAngleDegrees(float A1, float A2) { return WrapDegrees(A2 - A1); }

// The progress is clamped before the power: past the end a fractional exponent of a negative base
// would give NaN, and an even one would ease back from the end.
float FMath::_EaseInFactor(float Alpha, float Exp) { return Clamp01(std::pow(Clamp01(Alpha), Exp)); }

// The ease-in curve mirrored: with exponent 2, progress 0.5 gives 1 - 0.25 = 0.75.
float FMath::_EaseOutFactor(float Alpha, float Exp) { return Clamp01(1.0f - std::pow(1.0f - Clamp01(Alpha), Exp)); }

float FMath::_EaseInOutFactor(float Alpha, float Exp) {
    // Each half runs its own full curve at half height, and they meet at 0.5. With exponent 2,
    // progress 0.25 gives 0.125 and 0.75 gives 0.875.
    if (Alpha < 0.5f) return 0.5f * _EaseInFactor(2.0f * Alpha, Exp);
    return 0.5f + 0.5f * _EaseOutFactor(2.0f * Alpha - 1.0f, Exp);
}

qv::Vec3 FMath::InterpEaseIn(const qv::Vec3& start, const qv::Vec3& end, float Alpha, float Exp) {
    return start + (end - start) * _EaseInFactor(Alpha, Exp);
}
qv::Vec3 FMath::InterpEaseOut(const qv::Vec3& start, const qv::Vec3& end, float Alpha, float Exp) {
    return start + (end - start) * _EaseOutFactor(Alpha, Exp);
}
qv::Vec3 FMath::InterpEaseInOut(const qv::Vec3& start, const qv::Vec3& end, float Alpha, float Exp) {
    return start + (end - start) * _EaseInOutFactor(Alpha, Exp);
}
float FMath::InterpEaseIn(float start, float end, float Alpha, float Exp) {
    return start + (end - start) * _EaseInFactor(Alpha, Exp);
}
float FMath::InterpEaseOut(float start, float end, float Alpha, float Exp) {
    return start + (end - start) * _EaseOutFactor(Alpha, Exp);
}
float FMath::InterpEaseInOut(float start, float end, float Alpha, float Exp) {
    return start + (end - start) * _EaseInOutFactor(Alpha, Exp);
}

qv::Vec3 FMath::InterpTo(const qv::Vec3& current, const qv::Vec3& target, float DeltaTime, float InterpSpeed) {
    // A speed of zero or less means jump to the target, not stand still.
    if (InterpSpeed <= 0.0f) return target;
    const qv::Vec3 dist = target - current;
    // Within about 0.03 units it snaps, as shrinking steps would otherwise only creep closer.
    if (glm::dot(dist, dist) < 0.001f) return target;
    // The clamp keeps a long frame from overshooting the target.
    return current + dist * Clamp01(DeltaTime * InterpSpeed);
}

qv::Vec2 FMath::RotationVector2(const qv::Vec2& v, float angle) {
    const float r = angle * Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

qv::Vec2 FMath::AngleToVector2_Up(float angle) {
    // The quarter turn makes angle 0 point up, to (0, 1).
    const float r = (angle + 90.0f) * Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

// Undoes AngleToVector2_Up: swapping x and y measures from up, and the minus makes it
// counter-clockwise, so (1, 0) gives -90.
float FMath::Vector2ToAngle(const qv::Vec2& dir) { return -std::atan2(dir.x, dir.y) * Rad2Deg; }

qv::Quat FMath::DirectionToRotation(const qv::Vec2& dir) {
    return glm::angleAxis(Vector2ToAngle(dir) * Deg2Rad, qv::Vec3{0, 0, 1});
}

int FMath::RoundToInt(float value) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    // Clamps while still 64 bits wide, since narrowing first could wrap: 3e9 becomes 2147483647.
    return static_cast<int>(std::clamp(RoundToInt64(value), -kMax, kMax));
}

long long FMath::RoundToInt64(double value) {
    // llrint has no answer beyond the range (or for NaN); the nearest end keeps a negation of the result safe.
    constexpr double kLimit = 9.2e18;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value <= -kLimit) return -std::numeric_limits<long long>::max();
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    return std::llrint(value);
}
