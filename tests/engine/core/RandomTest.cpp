#include <gmock/gmock.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"

namespace qv::test {
namespace {

// A seed's draws are pinned: they must come out the same on every standard library and platform, or a
// seeded run (the simulator's, a replayed bug) would play differently on the web build.
TEST(RandomTest, ASeedDrawsTheSameSequenceEverywhere) {
    Random::Seed(20270103);
    std::vector<int> dice;
    for (int i = 0; i < 8; ++i) dice.push_back(Random::Range(0, 100));
    EXPECT_THAT(dice, testing::ElementsAre(96, 17, 36, 66, 48, 43, 78, 61));
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), 222143171);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), 1706858546);
    EXPECT_EQ(Random::Range(-2.0f, 2.0f), 1.7702889442443848f);
    EXPECT_EQ(Random::Range(-2.0f, 2.0f), -1.3303685188293457f);
    EXPECT_EQ(Random::Range(-2.0f, 2.0f), 0.43315839767456055f);
}

TEST(RandomTest, EmptyRangesGiveTheirLowEnd) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(Random::Below(0), 0u);
    EXPECT_EQ(Random::Below(1), 0u);
}

TEST(RandomTest, DrawsStayInsideTheirRangeAndReachBothEnds) {
    Random::Seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int die = Random::Range(-3, 4);
        ASSERT_GE(die, -3);
        ASSERT_LT(die, 4);
        sawLow |= die == -3;
        sawHigh |= die == 3;
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
}  // namespace qv::test
