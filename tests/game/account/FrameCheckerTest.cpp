/*
 * Runs the frame-rate label inside the headless engine. The tests make the component, set the
 * screen or options or step the clock, then read its public fields and label style directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/account/UFrameChecker.h"
#include "tests/support/EngineTest.h"

namespace {

class FrameCheckerTest : public qv::test::EngineTest {
protected:
    UFrameChecker* Make() { return qv::GameObject::Create("FrameChecker")->AddComponent<UFrameChecker>(); }
};

TEST_F(FrameCheckerTest, SitsTopLeftInCyanScaledToTheScreen) {
    engine.screen().width = 1920;
    engine.screen().height = 1080;
    UFrameChecker* checker = Make();
    EXPECT_EQ(checker->rect, qv::Vec4(0, 0, 1920, 43));
    ASSERT_TRUE(checker->style);
    EXPECT_EQ(checker->style->fontSize, 43);
    EXPECT_EQ(checker->style->alignment, qv::TextAnchor::UpperLeft);
    EXPECT_EQ(checker->style->color, qv::Vec4(0, 1, 1, 1));
}

TEST_F(FrameCheckerTest, SmoothsTheRealFrameTimeIntoTheLabel) {
    UFrameChecker* checker = Make();
    Step(0.02);
    // Starting from zero, one 0.02 s frame adds a tenth of the gap: (0.02 - 0) * 0.1 = 0.002.
    EXPECT_NEAR(checker->deltaTime, 0.002f, 1e-6f);
    // The smoothed value closes a tenth of the gap each frame and settles on a steady frame time.
    StepFrames(300, 0.02);
    EXPECT_NEAR(checker->deltaTime, 0.02f, 1e-5f);
    EXPECT_NEAR(checker->msec, 20.0f, 0.01f);
    EXPECT_NEAR(checker->fps, 50.0f, 0.05f);
    EXPECT_EQ(checker->text, "   20.0ms (50.0)");
    EXPECT_EQ(checker->style->text, checker->text);
}

TEST_F(FrameCheckerTest, ShownOnlyInDevelopmentRuns) {
    // Each check makes its own checker, the second after the option is set, so neither relies on
    // an existing label noticing the change.
    EXPECT_FALSE(Make()->style->enabled());
    engine.options().dev = true;
    EXPECT_TRUE(Make()->style->enabled());
}

}  // namespace
