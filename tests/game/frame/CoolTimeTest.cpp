#include <gtest/gtest.h>

#include "game/frame/CoolTime.h"
#include "tests/support/EngineTest.h"

namespace {

using CoolTimeTest = qv::test::EngineTest;

TEST_F(CoolTimeTest, RunsOnScaledTimeAndStillRunsAtExactlyItsLength) {
    nsTIME::CoolTime cool;
    EXPECT_FALSE(cool.IsCoolTime());
    EXPECT_FLOAT_EQ(cool.RemainRate(), -1.0f);
    EXPECT_FLOAT_EQ(cool.FillRate(), 1.0f);

    Step(0.25);  // an exact start time keeps the boundary exact
    cool.SetCoolTime(1.0f);
    Step(0.25);
    float remain = -5;
    EXPECT_FLOAT_EQ(cool.RemainRate(remain), 0.75f);
    EXPECT_FLOAT_EQ(remain, 0.75f);
    EXPECT_FLOAT_EQ(cool.FillRate(), 0.25f);

    engine.clock().timeScale = 0;  // a pause holds it
    Step(5);
    EXPECT_TRUE(cool.IsCoolTime());
    engine.clock().timeScale = 1;

    // 0.25 s before the pause and 0.75 s after it make 1 s. The end is inclusive, so the timer
    // still runs with nothing remaining.
    StepFrames(3, 0.25);  // exactly 1 s elapsed
    EXPECT_TRUE(cool.IsCoolTime());
    EXPECT_FLOAT_EQ(cool.RemainRate(), 0.0f);
    EXPECT_TRUE(cool.Use);

    Step(0.02);
    EXPECT_FALSE(cool.IsCoolTime());
    EXPECT_FALSE(cool.Use);
    remain = -5;
    EXPECT_FLOAT_EQ(cool.RemainRate(remain), -1.0f);
    EXPECT_FLOAT_EQ(remain, -5);  // untouched when not in use
}

TEST_F(CoolTimeTest, EndsOnTheSameFrameWhenEverItStarted) {
    // Half a second is exactly 15 frames of 1/30 s: it still runs after them and is over one frame later,
    // whichever frame of the game it started on (in single precision some of these ended a frame early).
    const double frame = 1.0 / 30.0;
    int framesRun = 0;
    for (const int startFrame : {3, 49, 113, 226, 467, 1000}) {
        StepFrames(startFrame - framesRun, frame);
        nsTIME::CoolTime cool;
        cool.SetCoolTime(0.5f);
        StepFrames(15, frame);
        EXPECT_TRUE(cool.IsCoolTime()) << "started on frame " << startFrame;
        Step(frame);
        EXPECT_FALSE(cool.IsCoolTime()) << "started on frame " << startFrame;
        framesRun = startFrame + 16;
    }
}

TEST_F(CoolTimeTest, OverClearsUseAndResetStops) {
    nsTIME::CoolTime cool;
    cool.SetCoolTime(0.5f);
    StepFrames(3, 0.25);
    float remain = -5;
    EXPECT_FLOAT_EQ(cool.RemainRate(remain), 0.0f);
    EXPECT_FLOAT_EQ(remain, 0.0f);
    EXPECT_FALSE(cool.Use);

    cool.SetCoolTime(0.5f);
    StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(cool.FillRate(), 1.0f);
    EXPECT_FALSE(cool.Use);

    cool.SetCoolTime(10);
    cool.Reset();
    EXPECT_FALSE(cool.IsCoolTime());
    EXPECT_DOUBLE_EQ(cool.StartTime, 0);
}

TEST_F(CoolTimeTest, ZeroLengthRunsUntilTheClockMoves) {
    nsTIME::CoolTime cool;
    // No time has passed yet, and 0 is not beyond a length of 0.
    cool.SetCoolTime(0);
    EXPECT_TRUE(cool.IsCoolTime());
    EXPECT_FLOAT_EQ(cool.RemainRate(), 0.0f);
    EXPECT_FLOAT_EQ(cool.FillRate(), 1.0f);
    Step(0.02);
    EXPECT_FALSE(cool.IsCoolTime());
}

}  // namespace
