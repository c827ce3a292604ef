/*
 * Tests the math helpers on plain values, without an engine or a fixture: signed angles, easing,
 * steps towards a target, 2D rotation and rounding. The cases fix the sign conventions and what
 * happens at and beyond the ends of each range. Computed floats are compared within a tolerance,
 * while results that must land exactly, such as snaps and rounded integers, are compared for
 * equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cmath>

#include "game/frame/FMath.h"

namespace {

TEST(FMath, IncludedDegreeOnTheGroundPlaneWrapsIntoHalfTurns) {
    struct Case {
        qv::Vec3 from, to;
        float expected;
    };
    // Angles count positive from +x towards +z. In the fourth case they go from 179.43 to -179.43
    // degrees; the raw difference of -358.85 plus 360 gives 1.1459. An exact half turn comes out
    // as +180.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 90.0f},
        {{0, 0, 1}, {1, 0, 0}, -90.0f},
        {{1, 5, 0}, {1, -3, 0}, 0.0f},               // heights do not count
        {{-1, 0, 0.01f}, {-1, 0, -0.01f}, 1.1459f},  // raw -358.85 wraps
        {{-1, 0, -0.01f}, {-1, 0, 0.01f}, -1.1459f},
        {{1, 0, 0}, {-1, 0, 0}, 180.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(FMath::GetIncludedDegree2D(c.from, c.to), c.expected, 1e-3f) << c.expected;
    EXPECT_NEAR(FMath::FindDeltaAngleDegrees(170, -170), 20.0f, 1e-4f);
    EXPECT_NEAR(FMath::FindDeltaAngleDegrees(-170, 170), -20.0f, 1e-4f);
}

TEST(FMath, EasingFactors) {
    enum Kind { In, Out, InOut };
    struct Case {
        Kind kind;
        float alpha, exp, expected;
    };
    // The expected value is the share of the way covered. In is alpha to the power exp; Out
    // mirrors it, so 1 - 0.75^3 = 0.578125; InOut eases each half, so 0.25 gives 0.5 * 0.5^2 =
    // 0.125. Without a limit on alpha, Out at 1.2 would raise -0.2 to the power 2.5, which is not
    // a number.
    const Case cases[] = {
        {In, 0.5f, 2, 0.25f},
        {In, 0, 3, 0},
        {In, 1, 3, 1},
        {Out, 0.5f, 2, 0.75f},
        {Out, 0.25f, 3, 0.578125f},
        {InOut, 0.25f, 2, 0.125f},
        {InOut, 0.5f, 2, 0.5f},
        {InOut, 0.75f, 2, 0.875f},
        {InOut, 1, 2, 1},
        // Past the end the ease stays at its end, also for fractional exponents.
        {Out, 1.2f, 2.5f, 1},
        {In, 1.5f, 2, 1},
        {InOut, 1.3f, 0.5f, 1},
        {In, -0.5f, 2, 0},
    };
    for (const Case& c : cases) {
        const qv::Vec3 start{10, 0, -2}, end{20, 4, 2};
        float f = 0;
        qv::Vec3 v;
        switch (c.kind) {
            case In:
                f = FMath::InterpEaseIn(10.0f, 20.0f, c.alpha, c.exp);
                v = FMath::InterpEaseIn(start, end, c.alpha, c.exp);
                break;
            case Out:
                f = FMath::InterpEaseOut(10.0f, 20.0f, c.alpha, c.exp);
                v = FMath::InterpEaseOut(start, end, c.alpha, c.exp);
                break;
            case InOut:
                f = FMath::InterpEaseInOut(10.0f, 20.0f, c.alpha, c.exp);
                v = FMath::InterpEaseInOut(start, end, c.alpha, c.exp);
                break;
        }
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " alpha " << c.alpha << " exp " << c.exp);
        // One share serves both overloads: the float and x run from 10 to 20, y from 0 to 4 and z
        // from -2 to 2.
        EXPECT_NEAR(f, 10 + 10 * c.expected, 1e-4f);
        EXPECT_NEAR(v.x, 10 + 10 * c.expected, 1e-4f);
        EXPECT_NEAR(v.y, 4 * c.expected, 1e-4f);
        EXPECT_NEAR(v.z, -2 + 4 * c.expected, 1e-4f);
    }
}

TEST(FMath, InterpToMovesAShareOfTheWayOrSnaps) {
    const qv::Vec3 from{0, 0, 0}, to{10, 0, 0};
    // The share is time times speed: 0.1 * 2 = 0.2 of the distance 10. In the next case it would
    // be 5, five times the whole way.
    EXPECT_NEAR(FMath::InterpTo(from, to, 0.1f, 2).x, 2.0f, 1e-5f);
    EXPECT_EQ(FMath::InterpTo(from, to, 1, 5), to);               // share clamped to all of it
    EXPECT_EQ(FMath::InterpTo(from, to, 0.1f, 0), to);            // no speed: at once
    EXPECT_EQ(FMath::InterpTo({9.99f, 0, 0}, to, 0.01f, 1), to);  // close enough
}

TEST(FMath, TwoDimensionalAngles) {
    const qv::Vec2 r = FMath::RotationVector2({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-5f);
    EXPECT_NEAR(r.y, 1, 1e-5f);
    // Angle 0 points up along +y and angles grow anticlockwise, so +x lies at -90 and -x at 90.
    const qv::Vec2 up = FMath::AngleToVector2_Up(0);
    EXPECT_NEAR(up.x, 0, 1e-5f);
    EXPECT_NEAR(up.y, 1, 1e-5f);
    EXPECT_NEAR(FMath::Vector2ToAngle({0, 1}), 0, 1e-5f);
    EXPECT_NEAR(FMath::Vector2ToAngle({1, 0}), -90, 1e-4f);
    EXPECT_NEAR(FMath::Vector2ToAngle({-1, 0}), 90, 1e-4f);
    // The rotation turns the up axis onto the direction.
    const qv::Vec3 turned = FMath::DirectionToRotation({1, 0}) * qv::Vec3{0, 1, 0};
    EXPECT_NEAR(turned.x, 1, 1e-5f);
    EXPECT_NEAR(turned.y, 0, 1e-5f);
}

TEST(FMath, RoundingSendsHalvesToTheEvenNeighbour) {
    // Rounding halves away from zero would give 13 here and -3 for -2.5.
    EXPECT_EQ(FMath::RoundToInt(12.5f), 12);
    EXPECT_EQ(FMath::RoundToInt(13.5f), 14);
    EXPECT_EQ(FMath::RoundToInt(-2.5f), -2);
    EXPECT_EQ(FMath::RoundToInt(2.6f), 3);
    EXPECT_EQ(FMath::RoundToInt64(1279.5), 1280);
}

TEST(FMath, RoundingBeyondTheRangeGivesItsNearestEnd) {
    constexpr long long kMax64 = std::numeric_limits<long long>::max();
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(FMath::RoundToInt64(1e300), kMax64);
    // The low end is minus the maximum, one above the type's true minimum, so negating a result
    // cannot overflow. A plain cast of such values would be undefined behaviour, and so would that
    // of NaN, which gives 0.
    EXPECT_EQ(FMath::RoundToInt64(-1e300), -kMax64);
    EXPECT_EQ(FMath::RoundToInt64(std::nan("")), 0);
    EXPECT_EQ(FMath::RoundToInt(1e30f), kMax);
    EXPECT_EQ(FMath::RoundToInt(-1e30f), -kMax);
    EXPECT_EQ(FMath::RoundToInt(std::numeric_limits<float>::infinity()), kMax);
}

}  // namespace
