#include <gtest/gtest.h>

#include <map>

#include "engine/core/StringHash.h"
#include "game/actors/UAniEvent.h"
#include "game/actors/UStatBase.h"
#include "tests/game/actors/ActorTestKit.h"

namespace {

class CharacterAnimationTest : public ActorTest {
protected:
    UTest_Animator& AnimatorOf(UCharacter& c) { return *c.gameObject().GetComponentInChildren<UTest_Animator>(); }
};

TEST_F(CharacterAnimationTest, WeightedAttackChoiceFollowsTheWeightsAndNeverPicksAZeroWeight) {
    UTest_Player* player = SpawnPlayer();  // Attack weights 1, 0, 3
    ASSERT_NE(player, nullptr);
    std::map<eANI, int> picks;
    constexpr int kDraws = 800;
    for (int i = 0; i < kDraws; ++i) {
        player->SetAnimation(eANI::_Attack, true, false);
        ++picks[player->GetCurAnimatorAni()];
        EXPECT_EQ(AnimatorOf(*player).aniID, static_cast<int>(player->GetCurAnimatorAni()));
    }
    EXPECT_EQ(picks.count(eANI::Atk2), 0u);
    EXPECT_EQ(picks[eANI::Atk1] + picks[eANI::Atk3], kDraws);
    EXPECT_NEAR(picks[eANI::Atk1] / double(kDraws), 0.25, 0.06);
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Attack);
    EXPECT_EQ(AnimatorOf(*player).lastParameter, qv::StringHash("AniID"));
}

TEST_F(CharacterAnimationTest, DefaultWeightsAlwaysPlayTheFirstClip) {
    UTest_Monster* monster = SpawnMonster();
    for (int i = 0; i < 50; ++i) {
        monster->SetAnimation(eANI::_Attack, true, false);
        EXPECT_EQ(monster->GetCurAnimatorAni(), eANI::Atk1);
    }
}

TEST_F(CharacterAnimationTest, CreationStartsIdleAndARepeatedRequestNeedsReset) {
    UTest_Player* player = SpawnPlayer();
    UTest_Animator& animator = AnimatorOf(*player);
    EXPECT_EQ(player->GetCurAnimatorAni(), eANI::Idle1);
    EXPECT_EQ(animator.aniID, 101);

    animator.normalizedTime = 0.5f;
    player->SetAnimation(eANI::_Idle, false, false);
    EXPECT_EQ(animator.restarts, 0);
    EXPECT_FLOAT_EQ(animator.normalizedTime, 0.5f);  // nothing was written

    player->SetAnimation(eANI::_Idle, true, false);
    EXPECT_EQ(animator.restarts, 1);
    EXPECT_FLOAT_EQ(animator.normalizedTime, 0.0f);
}

TEST_F(CharacterAnimationTest, ActionLockIgnoresRequestsUntilTheClipEndsWhileAlive) {
    UTest_Player* player = SpawnPlayer();
    UTest_Animator& animator = AnimatorOf(*player);
    player->SetAnimation(eANI::Skill1, false, true);
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::Action);

    player->SetAnimation(eANI::_Idle, false, false);
    player->SetAnimation(eANI::Run, false, false);
    EXPECT_EQ(player->GetCurAnimatorAni(), eANI::Skill1);

    // The lock watches the clip only after 0.15 s, then at the end of every frame.
    animator.normalizedTime = 0.99f;
    StepFrames(7);  // 0.14 s
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::Action);
    animator.normalizedTime = 0.5f;
    StepFrames(5);
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::Action);
    animator.normalizedTime = 0.98f;
    Step();
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::None);

    player->SetAnimation(eANI::Run, false, false);
    EXPECT_EQ(player->GetCurAnimatorAni(), eANI::Run);
}

TEST_F(CharacterAnimationTest, DeadCharacterTakesOnlyDieRequestsEvenDuringAnAction) {
    UTest_Monster* monster = SpawnMonster();
    monster->SetAnimation(eANI::Atk1, false, true);
    monster->bLive = false;

    monster->SetAnimation(eANI::_Idle, false, false);
    monster->SetAnimation(eANI::Run, false, false);
    EXPECT_EQ(monster->GetCurAnimatorAni(), eANI::Atk1);

    monster->SetAnimation(eANI::_Die, false, false);
    EXPECT_EQ(monster->GetCurAnimatorAni(), eANI::Die1);
    monster->SetAnimation(eANI::Die3, false, false);
    EXPECT_EQ(monster->GetCurAnimatorAni(), eANI::Die3);
}

TEST_F(CharacterAnimationTest, PlaybackSpeedFollowsTheClipKindAndTheTimeScale) {
    UTest_Player* player = SpawnPlayer();
    UTest_Animator& animator = AnimatorOf(*player);
    player->GetStat()->Base_AttackSpeedRate = 1.5f;
    player->GetStat()->Base_MoveSpeedRate = 1.2f;
    struct Case {
        eANI ani;
        float timeScale;
        float speed;
    };
    const Case cases[] = {
        {eANI::Atk1, 1, 1.5f},    {eANI::_Attack, 0.5f, 0.75f}, {eANI::Run, 1, 1.2f},
        {eANI::Walk_L, 0.5f, 0.6f}, {eANI::Skill1, 1, 1.0f},      {eANI::Revive, 0.001f, 0.001f},
        {eANI::Idle2, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        player->SetTimeScale(c.timeScale);
        player->SetAnimation(c.ani, true, false);
        EXPECT_NEAR(animator.speed, c.speed, 1e-5f) << EnumName(c.ani);
    }
}

TEST_F(CharacterAnimationTest, EveryRequestClosesTheOpenSections) {
    UTest_Player* player = SpawnPlayer();
    UAniEvent* events = player->GetAniEvent();
    qv::Transform* gun = player->transform().Find("Model/Gun");
    gun->gameObject().SetActive(false);

    events->Begin_ActiveGameObject("Model/Gun");
    EXPECT_TRUE(gun->gameObject().activeSelf());
    player->SetAnimation(eANI::Run, false, false);
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_EQ(events->OpenSectionCount(), 0u);
}

}  // namespace
