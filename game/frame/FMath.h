#pragma once
#include "engine/core/Math.h"

// Angles, easing and rounding shared by the game.
class FMath {
public:
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float Deg2Rad = 1.0f / Rad2Deg;

    // Signed angle in degrees from `from` to `to` on the ground plane (y ignored), in [-180, 180].
    static float GetIncludedDegree2D(const qv::Vec3& from, const qv::Vec3& to);
    // A2 - A1 wrapped into [-180, 180].
    static float FindDeltaAngleDegrees(float A1, float A2);

    // Easing of a progress `Alpha` with exponent `Exp`. Progress outside 0..1 counts as its end.
    static qv::Vec3 InterpEaseIn(const qv::Vec3& start, const qv::Vec3& end, float Alpha, float Exp);
    static qv::Vec3 InterpEaseOut(const qv::Vec3& start, const qv::Vec3& end, float Alpha, float Exp);
    static qv::Vec3 InterpEaseInOut(const qv::Vec3& start, const qv::Vec3& end, float Alpha, float Exp);
    static float InterpEaseIn(float start, float end, float Alpha, float Exp);
    static float InterpEaseOut(float start, float end, float Alpha, float Exp);
    static float InterpEaseInOut(float start, float end, float Alpha, float Exp);
    // Moves `current` toward `target` by DeltaTime * InterpSpeed of the way.
    static qv::Vec3 InterpTo(const qv::Vec3& current, const qv::Vec3& target, float DeltaTime, float InterpSpeed);

    // Counter-clockwise rotation of a 2D vector by `angle` degrees.
    static qv::Vec2 RotationVector2(const qv::Vec2& v, float angle);
    static qv::Vec2 AngleToVector2_Up(float angle);
    static float Vector2ToAngle(const qv::Vec2& dir);
    // The rotation about the z axis by Vector2ToAngle(dir).
    static qv::Quat DirectionToRotation(const qv::Vec2& dir);

    // Nearest integer, a half going to the even neighbour (how numbers are shown to the player).
    static int RoundToInt(float value);
    // Beyond the range the nearest end of it (never the lowest value, so a negation is safe); NaN gives 0.
    static long long RoundToInt64(double value);

private:
    static float _EaseInFactor(float Alpha, float Exp);
    static float _EaseOutFactor(float Alpha, float Exp);
    static float _EaseInOutFactor(float Alpha, float Exp);
};
