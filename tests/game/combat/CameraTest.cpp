/*
 * Tests the camera arm's following and the camera shake with frames of 0.02 s. Instantiating the
 * rig makes its arm and shake manager register with the recording stage, from which the fixture
 * takes them. RenderedOffset steps one frame and reports how far the camera was from its rest
 * position while rendering, so the shake tests both sample and advance time through it. A shake
 * must be started before that call, so that the reading hook runs after the shake's own.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/actors/UCameraArm.h"
#include "game/actors/UCameraShakeMng.h"
#include "game/frame/UProjectMng.h"
#include "tests/game/combat/CombatTestKit.h"

namespace {

class CameraTest : public CombatTest {
protected:
    CameraTest() {
        rig = qv::Resources::Instantiate("InGame/Camera/Prefab/CameraRig");
        arm = combatStage.cameraArm;
        shake = combatStage.shakeMng;
        camera = arm ? arm->GetAttachedCamera() : nullptr;
        restPosition = camera ? camera->transform().localPosition() : qv::Vec3{};
    }
    // Where the camera is while the frame renders, read by a render hook installed after the shake's.
    qv::Vec3 RenderedOffset() {
        // Starts at the rest position, so a frame in which this camera is not rendered reads as no
        // offset.
        qv::Vec3 seen = restPosition;
        auto& render = qv::RenderSystem::Get();
        const auto id = render.onPreRender.Add([&](qv::Camera& c) {
            if (&c == camera) seen = c.transform().localPosition();
        });
        Step();
        render.onPreRender.Remove(id);
        return seen - restPosition;
    }

    qv::GameObject* rig = nullptr;
    UCameraArm* arm = nullptr;
    UCameraShakeMng* shake = nullptr;
    qv::Camera* camera = nullptr;
    qv::Vec3 restPosition{0, 0, 0};
};

TEST_F(CameraTest, ArmNeverTrailsFartherThanItsMaximum) {
    ASSERT_TRUE(arm && camera);
    arm->FollowMaxDist = 5;
    arm->FollowSpeed = 2;
    qv::GameObject* target = qv::GameObject::Create("Target");
    arm->SetTarget(&target->transform(), true);
    EXPECT_EQ(arm->transform().position(), target->transform().position());

    target->transform().SetPosition({8, 0, 0});
    Step();
    EXPECT_NEAR(arm->transform().position().x, 3, 1e-4f);  // placed 5 behind in the same frame
    const float before = arm->transform().position().x;
    StepFrames(10);
    const float closed = arm->transform().position().x - before;
    EXPECT_GT(closed, 0);
    EXPECT_LT(closed, 2 * 0.2f + 1e-4f);  // at most FollowSpeed per second
    for (int i = 0; i < 200; ++i) {
        // At least 0.3 per 0.02 s frame is 15 per second, far above FollowSpeed 2, so the distance
        // limit has to hold the arm in range.
        target->transform().Translate({0.3f, 0, 0.1f * static_cast<float>(i % 7)});
        Step();
        ASSERT_LE(glm::distance(arm->transform().position(), target->transform().position()), 5 + 1e-4f);
    }
    StepFrames(600);
    EXPECT_NEAR(glm::distance(arm->transform().position(), target->transform().position()), 0, 1e-4f);
}

TEST_F(CameraTest, ShakeOffsetsOnlyWhileRenderingAndDecays) {
    ASSERT_TRUE(shake && camera);
    shake->RefDataArray[0] = FCameraShakeData{};
    FCameraShakeData& data = shake->RefDataArray[0];
    data.delay = 0.5f;
    data.duration = 1;
    data.shakeStrength = {1, 1, 1};
    shake->StartCameraShake(0);
    EXPECT_TRUE(shake->IsResistedCamera());

    // 0.02 s frames: still during the delay, shaking afterwards with a strength that follows the curve.
    float largestEarly = 0, largestLate = 0;
    // 80 frames reach 1.6 s, past the end at delay + duration = 1.5 s.
    for (int frame = 1; frame <= 80; ++frame) {
        const float t = 0.02f * static_cast<float>(frame);
        const float offset = glm::length(RenderedOffset());
        if (t < 0.5f - 1e-4f) {
            EXPECT_FLOAT_EQ(offset, 0) << t;
        }
        // The curve counts the delay: strength 1 - t / 1.5 at most per axis.
        if (t > 0.5f + 1e-4f && t < 1.5f - 1e-4f) {
            // Each axis can reach the curve's strength, so the length is bounded by sqrt(3) times
            // it: at t = 1.2 that is 1.732 * 0.2 = 0.346.
            EXPECT_LE(offset, std::sqrt(3.0f) * (1 - t / 1.5f) + 1e-4f) << t;
        }
        // Peaks over two windows are compared because a single frame's offset may lie anywhere
        // under the bound.
        if (t > 0.5f && t < 0.8f) largestEarly = std::max(largestEarly, offset);
        if (t > 1.2f && t < 1.5f) largestLate = std::max(largestLate, offset);
        // Nobody outside the render sees the offset.
        ASSERT_EQ(camera->transform().localPosition(), restPosition);
    }
    EXPECT_GT(largestEarly, largestLate);
    EXPECT_GT(largestLate, 0);
    EXPECT_FALSE(shake->IsResistedCamera());  // done: the render hooks are gone
    EXPECT_EQ(glm::length(RenderedOffset()), 0);
}

TEST_F(CameraTest, SimultaneousShakesAddUpAndPauseStopsThem) {
    ASSERT_TRUE(shake && camera);
    FCameraShakeData& data = shake->RefDataArray[0];
    data = FCameraShakeData{};
    data.shakeStrength = {1, 1, 1};
    data.shakeSpace = FCameraShakeData::ShakeSpace::World;
    shake->StartCameraShake(0);
    shake->StartCameraShake(0);
    EXPECT_EQ(shake->RunningShakeCount(), 2u);

    UProjectMng::TimeScales().TimeScale_UI = 0;  // a pausing popup
    UProjectMng::CalcTimeScale();
    ASSERT_EQ(qv::Time::timeScale(), 0);
    EXPECT_EQ(glm::length(RenderedOffset()), 0);
    UProjectMng::TimeScales().TimeScale_UI = 1;
    UProjectMng::CalcTimeScale();
    // The shake resumes, so the pause held it back without ending it.
    EXPECT_GT(glm::length(RenderedOffset()), 0);

    // A disabled setting reuses an idle shake but makes no new one.
    data.enabled = false;
    // 1.2 s lets both shakes run out and become idle, ready for reuse.
    StepFrames(60);
    EXPECT_EQ(shake->RunningShakeCount(), 0u);
    shake->StartCameraShake(0);
    shake->StartCameraShake(0);
    shake->StartCameraShake(0);
    // Three starts give two: the idle pair is reused and the third is dropped.
    EXPECT_EQ(shake->RunningShakeCount(), 2u);
}

TEST_F(CameraTest, ShakesDelayHoldsTheOffsetBetweenRenewals) {
    ASSERT_TRUE(shake && camera);
    FCameraShakeData& data = shake->RefDataArray[0];
    data = FCameraShakeData{};
    data.shakeStrength = {1, 1, 1};
    data.shakesDelay = 0.1f;
    // Longer than the 51 frames sampled (1.02 s), so the shake does not end inside the count.
    data.duration = 2;
    shake->StartCameraShake(0);
    int changes = 0;
    qv::Vec3 last = RenderedOffset();
    for (int frame = 0; frame < 50; ++frame) {  // one second
        const qv::Vec3 now = RenderedOffset();
        // The comparison is exact, so the offset must stay identical between renewals; any decay
        // in between would count as a change.
        if (now != last) ++changes;
        last = now;
    }
    // 1 s divided by 0.1 s is ten renewals, give or take one for where the sampling starts.
    EXPECT_GE(changes, 9);
    EXPECT_LE(changes, 11);
}

}  // namespace
