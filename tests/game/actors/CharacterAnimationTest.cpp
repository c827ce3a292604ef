/*
 * Checks how a character answers animation requests: which clip a group request resolves to, when
 * a request is refused, how fast the clip runs and what a request ends. The tests spawn a player
 * or monster, call SetAnimation, then compare the character's own record, which changes with the
 * call, with the animator's state. The second argument of SetAnimation restarts a clip that is
 * already running, and the third locks the character in the Action state until the clip is nearly
 * over. A default frame lasts 0.02 s, so frame counts stand for clip time.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/Animator.h"
#include "game/actors/UAniEvent.h"
#include "game/actors/UStatBase.h"
#include "tests/game/actors/ActorTestKit.h"

namespace {

class CharacterAnimationTest : public ActorTest {
protected:
    static qv::Animator& AnimatorOf(UCharacter& c) { return *c.GetAnimator(); }
    // Accepts the current or the next state, so a clip that is still being blended in already
    // counts as playing.
    static bool Playing(UCharacter& c, const char* state) {
        return AnimatorOf(c).GetCurrentStateInfo().IsName(state) || AnimatorOf(c).GetNextStateInfo().IsName(state);
    }
};

TEST_F(CharacterAnimationTest, WeightedAttackChoiceFollowsTheWeightsAndNeverPicksAZeroWeight) {
    UTest_Player* player = SpawnPlayer();  // Attack weights 1, 0, 3
    ASSERT_NE(player, nullptr);
    std::map<eANI, int> picks;
    constexpr int kDraws = 800;
    for (int i = 0; i < kDraws; ++i) {
        // The reset flag makes each pass a fresh draw; without it a repeated request can leave the
        // running clip alone.
        player->SetAnimation(eANI::_Attack, true, false);
        ++picks[player->GetCurAnimatorAni()];
        EXPECT_EQ(AnimatorOf(*player).GetInteger("AniID"), static_cast<int>(player->GetCurAnimatorAni()));
    }
    // count() looks without inserting, while operator[] would add an entry for Atk2.
    EXPECT_EQ(picks.count(eANI::Atk2), 0u);
    EXPECT_EQ(picks[eANI::Atk1] + picks[eANI::Atk3], kDraws);
    // Weights 1 and 3 give Atk1 a quarter of the draws, 200 of 800. The tolerance accepts 152 to
    // 248, about four standard deviations each way.
    EXPECT_NEAR(picks[eANI::Atk1] / double(kDraws), 0.25, 0.06);
    // The base record keeps the group that was asked for, not the clip drawn from it.
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Attack);
}

TEST_F(CharacterAnimationTest, DefaultWeightsAlwaysPlayTheFirstClip) {
    UTest_Monster* monster = SpawnMonster();
    for (int i = 0; i < 50; ++i) {
        monster->SetAnimation(eANI::_Attack, true, false);
        EXPECT_EQ(monster->GetCurAnimatorAni(), eANI::Atk1);
    }
    Step();
    EXPECT_TRUE(Playing(*monster, "Atk1"));
}

TEST_F(CharacterAnimationTest, CreationStartsIdleAndARepeatedRequestNeedsReset) {
    UTest_Player* player = SpawnPlayer();
    EXPECT_EQ(player->GetCurAnimatorAni(), eANI::Idle1);
    StepFrames(25);
    // 25 frames are 0.5 s, so a value of 0.5 means an idle clip of one second.
    const float played = AnimatorOf(*player).GetCurrentStateInfo().normalizedTime;
    EXPECT_NEAR(played, 0.5f, 0.03f);

    player->SetAnimation(eANI::_Idle, false, false);
    EXPECT_FLOAT_EQ(AnimatorOf(*player).GetCurrentStateInfo().normalizedTime, played);

    player->SetAnimation(eANI::_Idle, true, false);  // the same clip: started again
    EXPECT_FLOAT_EQ(AnimatorOf(*player).GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_TRUE(Playing(*player, "Idle1"));
}

TEST_F(CharacterAnimationTest, ActionLockHoldsUntilTheClipHasAlmostEnded) {
    UTest_Player* player = SpawnPlayer();
    player->SetAnimation(eANI::Skill1, false, true);  // a 0.5 s clip
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::Action);

    // 20 frames are 0.4 s, or 0.8 of the clip: the lock still holds, and neither request displaces
    // Skill1.
    StepFrames(20);
    player->SetAnimation(eANI::_Idle, false, false);
    player->SetAnimation(eANI::Run, false, false);
    EXPECT_EQ(player->GetCurAnimatorAni(), eANI::Skill1);
    EXPECT_TRUE(Playing(*player, "Skill1"));
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::Action);

    // 26 frames in total make 0.52 s, just past the 0.5 s clip, so the lock has been released.
    StepFrames(6);
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::None);
    player->SetAnimation(eANI::Run, false, false);
    Step();
    EXPECT_TRUE(Playing(*player, "Run"));
}

TEST_F(CharacterAnimationTest, TheLockWaitsForTheNewClipToBegin) {
    UTest_Player* player = SpawnPlayer();
    StepFrames(60);  // the looping idle is far past its end
    player->SetAnimation(eANI::Atk1, false, true);
    // 0.14 s into the attack the lock must still hold. Judging the end by the idle's play
    // position, already beyond 1, would release it at once.
    StepFrames(7);
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::Action);
}

TEST_F(CharacterAnimationTest, DeadCharacterTakesOnlyDieRequestsEvenDuringAnAction) {
    UTest_Monster* monster = SpawnMonster();
    monster->SetAnimation(eANI::Atk1, false, true);
    // The flag is set while Atk1 still holds its lock, so the die requests below have to get past
    // both conditions.
    monster->bLive = false;

    monster->SetAnimation(eANI::_Idle, false, false);
    monster->SetAnimation(eANI::Run, false, false);
    EXPECT_EQ(monster->GetCurAnimatorAni(), eANI::Atk1);

    monster->SetAnimation(eANI::_Die, false, false);
    EXPECT_EQ(monster->GetCurAnimatorAni(), eANI::Die1);
    monster->SetAnimation(eANI::Die2, false, false);
    Step();
    EXPECT_TRUE(Playing(*monster, "Die2"));
}

TEST_F(CharacterAnimationTest, PlaybackSpeedFollowsTheClipKindAndTheTimeScale) {
    UTest_Player* player = SpawnPlayer();
    qv::Animator& animator = AnimatorOf(*player);
    player->GetStat()->Base_AttackSpeedRate = 1.5f;
    player->GetStat()->Base_MoveSpeedRate = 1.2f;
    struct Case {
        eANI ani;
        float timeScale;
        float speed;
    };
    // Expected speed is the time scale times the rate for the clip kind: attacks take 1.5 and
    // moves 1.2, so Walk_L at 0.5 gives 0.6. Skill1, Revive and Idle2 follow the time scale alone.
    const Case cases[] = {
        {eANI::Atk1, 1, 1.5f},   {eANI::_Attack, 0.5f, 0.75f},   {eANI::Run, 1, 1.2f},      {eANI::Walk_L, 0.5f, 0.6f},
        {eANI::Skill1, 1, 1.0f}, {eANI::Revive, 0.001f, 0.001f}, {eANI::Idle2, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        player->SetTimeScale(c.timeScale);
        player->SetAnimation(c.ani, true, false);
        EXPECT_NEAR(animator.speed, c.speed, 1e-5f) << EnumName(c.ani);
        EXPECT_FLOAT_EQ(animator.timeScale, 1.0f);  // the character's clock is in the speed alone
    }
}

TEST_F(CharacterAnimationTest, AFrozenCharacterBarelyMoves) {
    UTest_Monster* monster = SpawnMonster();
    monster->SetAnimation(eANI::Atk1, false, false);
    Step();
    monster->GetStat()->Increase_Ice();
    const float before = AnimatorOf(*monster).GetCurrentStateInfo().normalizedTime;
    StepFrames(50);  // one second
    // Ice scales time by 0.001, so one second advances the clip by 0.001 s, which is 0.002 of a
    // half-second clip. The tolerance is small enough to fail a clip that stops dead.
    EXPECT_NEAR(AnimatorOf(*monster).GetCurrentStateInfo().normalizedTime - before, 0.002f, 1e-3f);
}

TEST_F(CharacterAnimationTest, EveryRequestClosesTheOpenSections) {
    UTest_Player* player = SpawnPlayer();
    UAniEvent* events = player->GetAniEvent();
    qv::Transform* gun = player->transform().Find("Model/Gun");
    gun->gameObject().SetActive(false);

    events->Begin_ActiveGameObject("Model/Gun");
    EXPECT_TRUE(gun->gameObject().activeSelf());
    // The section was never ended by its own event; the request has to undo it and switch the gun
    // off again.
    player->SetAnimation(eANI::Run, false, false);
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_EQ(events->OpenSectionCount(), 0u);
}

}  // namespace
