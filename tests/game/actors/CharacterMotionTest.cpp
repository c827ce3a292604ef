/*
 * Checks how characters turn, freeze, flash when hit, report body locations and switch their
 * attack colliders. The tests change a character or its stat, advance a counted number of 0.02 s
 * frames and read the result from the transform, the renderers, the navigation agent or the log.
 * Timed behaviour is tested from both sides of its limit, so the frame counts are chosen to fall
 * just before and just after it. Three clocks matter here: real time, the global time scale and
 * the character's own scale, which ice lowers to 0.001.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/UCollider.h"
#include "game/actors/UStatBase.h"
#include "game/frame/FMath.h"
#include "tests/game/actors/ActorTestKit.h"

namespace {

class CharacterMotionTest : public ActorTest {};

// Yaw turns kForward about the vertical axis: 0 gives kForward itself and 90 points to the right.
qv::Vec3 YawDirection(float degrees) { return qv::EulerDegrees(0, degrees, 0) * qv::kForward; }

TEST_F(CharacterMotionTest, A170DegreeTurnTakesTwelvePhysicsStepsAndStopsOnTheDirection) {
    UTest_Player* player = SpawnPlayer();
    const qv::Vec3 asked = YawDirection(170);
    player->SetRotation2D(asked);
    EXPECT_NEAR(player->GetAutoRotationRemainDegree(), 170.0f, 1e-3f);

    int steps = 0;
    // The limit of 100 ends the loop if the turn never finishes. At 14.4 degrees per 0.02 s step,
    // or 720 a second, the last step has to be cut to 11.6 to land on the direction.
    while (player->GetAutoRotationState() != eAUTO_ROTATION_DIR::Disable && steps < 100) {
        Step(0.02);  // one physics step per frame
        ++steps;
    }
    EXPECT_EQ(steps, 12);  // 11 x 14.4 + 11.6
    EXPECT_NEAR(FMath::GetIncludedDegree2D(player->transform().forward(), asked), 0.0f, 1e-3f);
}

TEST_F(CharacterMotionTest, TurnsTheShorterWayAndNotAtAllWithinATinyAngle) {
    UTest_Player* player = SpawnPlayer();
    player->SetRotation2D(YawDirection(90));  // to the right: a positive yaw
    EXPECT_EQ(player->GetAutoRotationState(), eAUTO_ROTATION_DIR::TurnLeft);
    // No frame has run since the first request, so the player still faces yaw 0 and this angle is
    // measured from there.
    player->SetRotation2D(YawDirection(-30));
    EXPECT_EQ(player->GetAutoRotationState(), eAUTO_ROTATION_DIR::TurnRight);
    // Too small an angle to turn, but the request must still cancel the pending turn to -30; the
    // frames that follow would show it otherwise.
    player->SetRotation2D(YawDirection(0.0005f));
    EXPECT_EQ(player->GetAutoRotationState(), eAUTO_ROTATION_DIR::Disable);
    StepFrames(3);
    EXPECT_NEAR(FMath::GetIncludedDegree2D(qv::kForward, player->transform().forward()), 0.0f, 1e-4f);
}

TEST_F(CharacterMotionTest, FacesItsTargetEveryPhysicsStepWithTheTargetMethod) {
    UTest_Player* player = SpawnPlayer({0, 0, 0});
    UTest_Monster* monster = SpawnMonster({5, 0, 0});
    player->AttackTarget = monster;
    player->SetAutoRotationMethod(eAUTO_ROTATION_METHOD::Target);
    StepFrames(10);
    EXPECT_NEAR(glm::dot(player->transform().forward(), qv::kRight), 1.0f, 1e-4f);
}

TEST_F(CharacterMotionTest, WhiteFlashEndsAfterRealTimeWhileTheCharacterIsFrozen) {
    UTest_Monster* monster = SpawnMonster();
    monster->GetStat()->Increase_Ice();
    ASSERT_FLOAT_EQ(monster->GetTimeScale(), 0.001f);
    // With the global scale at 0 and the monster's at 0.001, a flash timed by either clock would
    // not end within this test.
    qv::Time::SetTimeScale(0);  // paused by a popup as well
    const auto& meshes = monster->GetMeshList();
    ASSERT_EQ(meshes.size(), 2u);

    monster->OnHitted({0, 0, 0}, 1, 1, 0);
    for (const FMeshInfo& mesh : meshes) EXPECT_EQ(mesh._Renderer->sharedMaterial, effects.white);
    StepFrames(7);  // 0.14 s of real time
    for (const FMeshInfo& mesh : meshes) EXPECT_EQ(mesh._Renderer->sharedMaterial, effects.white);
    // Nine frames make 0.18 s, so the flash must end between 0.14 and 0.18 s of real time and give
    // back the material stored in _OrgMaterial.
    StepFrames(2);
    for (const FMeshInfo& mesh : meshes) EXPECT_EQ(mesh._Renderer->sharedMaterial, mesh._OrgMaterial);
}

TEST_F(CharacterMotionTest, IceAllButStopsNavigationAndThawsWithTheLastCounter) {
    UTest_Monster* monster = SpawnMonster();
    monster->NavAgentMoveSpeedRate = 2;
    // Changing the rate field is followed by an explicit apply, which pushes 3 x 1 x 2 = 6 to the
    // agent.
    monster->ApplySpeed_NavAgent();
    EXPECT_FLOAT_EQ(monster->GetNavMeshAgent()->speed, 3 * 1 * 2);
    monster->GetStat()->Increase_Ice();
    monster->GetStat()->Increase_Ice();
    EXPECT_NEAR(monster->GetNavMeshAgent()->speed, 0.006f, 1e-6f);
    // Ice is counted: two increases need two decreases, so the character is still frozen after
    // this one. Frozen speed is 6 x 0.001 = 0.006.
    monster->GetStat()->Decrease_Ice();
    EXPECT_FLOAT_EQ(monster->GetTimeScale(), 0.001f);
    monster->GetStat()->Decrease_Ice();
    EXPECT_FLOAT_EQ(monster->GetTimeScale(), 1.0f);
    // The thaw restores the agent's speed by itself; the test makes no second apply call.
    EXPECT_FLOAT_EQ(monster->GetNavMeshAgent()->speed, 6.0f);
}

TEST_F(CharacterMotionTest, BodyLocationsComeFromTheHitBoxAndTurnWithTheCharacter) {
    UTest_Player* player = SpawnPlayer({2, 0, 3});
    // The expected heights describe a hit box from y 0 to y 2 above the character's position, with
    // its centre at 1.
    EXPECT_NEAR(glm::distance(player->GetLocation(eLOCATION::Center), qv::Vec3(2, 1, 3)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(player->GetLocation(eLOCATION::Top), qv::Vec3(2, 2, 3)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(player->GetLocation(eLOCATION::Bottom), qv::Vec3(2, 0, 3)), 0, 1e-5f);
    EXPECT_EQ(player->GetLocation(eLOCATION::None), qv::Vec3(2, 0, 3));

    // The capture has to exist before the call whose message it checks. A value outside the enum
    // is logged and answered with the plain position.
    qv::LogCapture capture;
    EXPECT_EQ(player->GetLocation(static_cast<eLOCATION>(7)), qv::Vec3(2, 0, 3));
    EXPECT_TRUE(capture.Contains("Default 정의 안됨 : 7 ["));
}

TEST_F(CharacterMotionTest, AttackColliderIndexOutOfRangeIsReportedAndDoesNothing) {
    UTest_Player* player = SpawnPlayer();
    qv::LogCapture capture;
    player->SetEnableAttackCollider(3, 0.5f);
    EXPECT_TRUE(capture.Contains("Assert : 공격충돌박스 인덱스가 잘못되었습니다. Test_Character have : 1 index : 3 ["));
    // Without clearing, text left from the first call could take part in the second check.
    capture.Clear();
    player->SetEnableAttackCollider(-1, 0.5f);
    EXPECT_TRUE(capture.Contains("have : 1 index : -1 ["));
    EXPECT_FALSE(player->transform().Find("AttackBox")->gameObject().activeSelf());
}

TEST_F(CharacterMotionTest, AttackColliderStaysOnForItsDurationAndAnyRequestSwitchesItOff) {
    UTest_Player* player = SpawnPlayer();
    qv::GameObject& box = player->transform().Find("AttackBox")->gameObject();
    EXPECT_FALSE(box.activeSelf());  // melee colliders start off

    player->SetEnableAttackCollider(0, 0.1f);
    EXPECT_TRUE(box.activeSelf());
    // The duration of 0.1 s is five frames: still on after four, off after six.
    StepFrames(4);
    EXPECT_TRUE(box.activeSelf());
    StepFrames(2);
    EXPECT_FALSE(box.activeSelf());

    player->SetEnableAttackCollider(0, 5.0f);
    player->SetAnimation(eANI::Run, false, false);
    EXPECT_FALSE(box.activeSelf());
    // The cancelled switch-off does not come back to end a later activation early.
    player->SetEnableAttackCollider(0, 10.0f);
    // 300 frames are 6 s, beyond the cancelled 5 s switch-off but short of the new 10 s one.
    StepFrames(300);
    EXPECT_TRUE(box.activeSelf());
}

}  // namespace
