/*
 * Drives a player through stepped frames and checks what comes out: animation, target, position,
 * skill cooldown, shots, effects, popups and sounds. The base fixture puts one Player_Nova at the
 * origin; a test then adds monsters, held keys or skill presses and steps frames of 0.02 s so that
 * the player can react. Searches, shots, effects and popups are read back from lists kept by the
 * test kit. The sound tests add a sound manager, the clone tests parent a second shooter to the
 * player, and the lobby test builds its player without the stage fixture.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Input.h"
#include "game/account/UGlobalData.h"
#include "game/frame/Constant.h"
#include "game/frame/USoundManager.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/UCalcHitMng.h"
#include "game/actors/UCameraArm.h"
#include "game/actors/UPlayerDoubleTeam.h"
#include "game/actors/UStat_Player.h"
#include "game/stage/URemoteActor.h"
#include "tests/game/actors/CharacterTestKit.h"

namespace {
constexpr int kSlime = 100101;

class PlayerTest : public CharacterTest {
protected:
    // Spawned in the constructor because derived fixtures build on it: CloneTest already parents
    // its clone to the player in its own constructor.
    PlayerTest() { player = SpawnPlayer("Player_Nova", {0, 0, 0}); }

    // Long enough for any action clip of the templates to end.
    void WaitForActionEnd() { StepFrames(75, 0.02); }
    // Drops the height, so two objects on the same spot compare equal even when one is drawn above
    // the other.
    qv::Vec3 Flat(const qv::Vec3& v) { return {v.x, 0, v.z}; }

    UPlayer* player = nullptr;
};

// rangeRate is the whole factor on the 7 m reach, with 1 meaning unchanged. At 1.25 the reach is
// 8.75 m, so a monster at 8.5 m is attacked; at 1.0 one at 7.5 m is ignored and one at 6.9 m is
// attacked.
struct ReachCase {
    float rangeRate;
    float monsterDistance;
    eANI expected;
};

class PlayerReach : public PlayerTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PlayerReach, StandingStillItAttacksTheNearestMonsterWithinReach) {
    // The ability adds to a rate that starts at 1, so a factor of 1.25 is passed as 0.25.
    player->GetStat_Player()->AddAbility_AttackRangeRate(GetParam().rangeRate - 1);
    SpawnMonster(kSlime, 1, {0, 0, GetParam().monsterDistance});
    StepFrames(3);
    EXPECT_EQ(player->GetCurBaseAni(), GetParam().expected);
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(stage.searches.empty());
    EXPECT_EQ(stage.searches.back().origin, &player->transform());
    EXPECT_FLOAT_EQ(stage.searches.back().dist, 7 * GetParam().rangeRate);
}

// The shipped characters reach 7 m, as far as the farthest normal monster shoots from.
INSTANTIATE_TEST_SUITE_P(Reach, PlayerReach,
                         ::testing::Values(ReachCase{1.25f, 8.5f, eANI::_Attack}, ReachCase{1.0f, 7.5f, eANI::_Idle},
                                           ReachCase{1.0f, 6.9f, eANI::_Attack}));

TEST_F(PlayerTest, ItTurnsToTheNearestOfSeveralMonsters) {
    SpawnMonster(kSlime, 1, {0, 0, 4});
    // The nearer monster is spawned second and off to the side, so neither taking the first one
    // found nor keeping the starting direction would pass.
    UMonster* near = SpawnMonster(kSlime, 1, {3, 0, 0});
    // 0.8 s, enough for the turn from +z to +x to finish before the direction is compared.
    StepFrames(40);
    EXPECT_EQ(player->GetAttackTarget(), near);
    EXPECT_EQ(player->GetCurAnimatorAni(), eANI::Atk1);
    EXPECT_NEAR(player->transform().forward().x, 1, 1e-3);
}

TEST_F(PlayerTest, MovingStopsTheAttackAtOnceAndStandingStillResumesIt) {
    // The slime is about 3.9 m from the origin (the root of 9 + 6.25) and just as far from z = 5,
    // so it stays within the 7 m reach all along. Only the walking can stop the attack.
    SpawnMonster(kSlime, 1, {3, 0, 2.5f});  // as near where the walk ends as where it starts
    StepFrames(3);
    ASSERT_EQ(player->GetCurBaseAni(), eANI::_Attack);

    HoldKey(qv::Key::W, true);
    // A single frame, because the run has to replace the attack in the very frame that sees the
    // key.
    Step();
    EXPECT_EQ(player->GetCurBaseAni(), eANI::Run);
    // With the step above this makes 50 frames of 0.02 s, the one second that the distance below
    // is measured against.
    StepFrames(49);
    // One second at the move speed, straight ahead along +z.
    EXPECT_NEAR(player->transform().position().z, player->GetStat()->GetMoveSpeed(), 0.15);
    EXPECT_NEAR(player->transform().position().x, 0, 1e-3);
    EXPECT_NEAR(player->transform().forward().z, 1, 1e-3);

    HoldKey(qv::Key::W, false);
    StepFrames(2);
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Attack);
}

TEST_F(PlayerTest, NothingMovesBeforeTheReadyCountdownEnds) {
    // Set before the first frame. The monster within reach and the held key would each make the
    // player act in a running game, so both the attack and the walk are shown to be blocked.
    stage.gameState = 1;
    SpawnMonster(kSlime, 1, {3, 0, 0});
    HoldKey(qv::Key::D, true);
    StepFrames(10);
    EXPECT_NEAR(player->transform().position().x, 0, 1e-4);
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Idle);
}

TEST_F(PlayerTest, ShotsFireOnlyFromAttackAndSkillClips) {
    // Called directly while there is no monster and the player is not in an attack clip, so the
    // request has to be dropped.
    player->OnAttack_Range(5001);
    EXPECT_TRUE(AbilitiesOf(*player)->shots.empty());
    SpawnMonster(kSlime, 1, {3, 0, 0});
    // The attack clip (0.5 s, looping) asks for its shot 0.08 s into every loop.
    StepFrames(52);
    const std::vector<std::pair<int, bool>> twice{{5001, true}, {5001, true}};
    EXPECT_EQ(AbilitiesOf(*player)->shots, twice);
}

// Built on CharacterTest rather than PlayerTest, so the hero under test is the only player and
// every recorded effect can be put down to it.
class HeroMuzzle : public CharacterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HeroMuzzle, EveryShotFlashesAtTheMuzzle) {
    UPlayer* hero = SpawnPlayer(GetParam(), {0, 0, 0});
    SpawnMonster(kSlime, 1, {3, 0, 0});
    // Stops in the first frame that has a shot, before later frames can add effects to the list
    // compared below. The limit of 100 frames ends the loop if a hero never shoots.
    for (int frame = 0; frame < 100 && AbilitiesOf(*hero)->shots.empty(); ++frame) StepFrames(1);
    ASSERT_EQ(AbilitiesOf(*hero)->shots.size(), 1u);
    // In the frame of the shot, on the hero (the template itself starts at the muzzle socket).
    const std::vector<std::string> flash{hero->gameObject().name() + " InGame/Effect/Prefab/Eff_MuzzleFlash"};
    EXPECT_EQ(effects.spawned, flash);
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroMuzzle,
                         ::testing::Values("Player_Nova", "Player_Rook", "Player_Vex", "Player_Lumen"));

TEST_F(PlayerTest, TheMarkerSitsOnTheTargetAndHidesWithoutOne) {
    qv::GameObject* marker = player->TargetViewEffect.get();
    ASSERT_NE(marker, nullptr);
    Step();
    // The frame before this ran without any monster, so the player had no target to mark.
    EXPECT_FALSE(marker->activeSelf());
    UMonster* monster = SpawnMonster(kSlime, 1, {2, 0, 1});
    StepFrames(2);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_NEAR(glm::distance(Flat(marker->transform().position()), Flat(monster->transform().position())), 0, 1e-4);
    // Far more damage than the slime has hit points, so the target dies and the marker has to go
    // within two frames.
    monster->GetStat()->OnChangeHP(-1e6f, UStatBase::eCAUSE::Attack);
    StepFrames(2);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(PlayerTest, InTheStageTheCameraFollowsIt) {
    Step();
    ASSERT_NE(stage.cameraArm, nullptr);
    EXPECT_EQ(stage.cameraArm->GetTarget(), &player->transform());
}

TEST_F(PlayerTest, MultyUseSkillPlaysThreeTimesThenCoolsDown) {
    player->SkillType = UPlayer::eSKILL_TYPE::MultyUse;
    // Each press must play the skill, but only the last may start the cooldown. The wait at the
    // end of each round is needed because a press during the clip is refused.
    for (int press = 1; press <= 3; ++press) {
        player->OnSkill_Down();
        player->OnSkill_Up();
        Step();
        EXPECT_EQ(player->GetCurBaseAni(), eANI::Skill1) << "press " << press;
        EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::Action);
        EXPECT_EQ(player->SkillCoolTime.IsCoolTime(), press == 3);
        player->OnSkill_Down();  // refused while the skill plays
        EXPECT_FALSE(player->IsSkillDown());
        WaitForActionEnd();
    }
    EXPECT_FLOAT_EQ(player->SkillCoolTime._CoolTime, 5);
    // The cooldown of 5 s began with the third press and only the 1.5 s of the wait have passed,
    // so this press is refused by the cooldown and not by a playing clip.
    player->OnSkill_Down();
    EXPECT_FALSE(player->IsSkillDown());
    EXPECT_NE(player->GetCurBaseAni(), eANI::Skill1);
}

TEST_F(PlayerTest, AHeldSkillLetsThePlayerMoveWithoutATargetAndFiresOnRelease) {
    // Cuts the 5 s cooldown by 30 percent: 5 * (1 - 0.3) = 3.5, the value checked after the
    // release.
    player->Skill_CoolTimeReduceRate = 0.3f;
    SpawnMonster(kSlime, 1, {3, 0, 0});
    // Gives the player time to take the slime as its target, so that the null target further down
    // shows the held skill letting go of it.
    StepFrames(3);
    player->OnSkill_Down();
    EXPECT_EQ(player->GetStateAni(), eSTATE_ANI::ActionReady);
    StepFrames(10);
    // The slime still stands 3 m away, well within reach; holding the skill is what keeps the
    // player from targeting it.
    EXPECT_EQ(player->GetAttackTarget(), nullptr);
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Idle);
    HoldKey(qv::Key::A, true);
    StepFrames(5);
    EXPECT_LT(player->transform().position().x, -0.1f);
    EXPECT_EQ(player->GetCurBaseAni(), eANI::Run);
    HoldKey(qv::Key::A, false);

    // No frame is stepped between the release and the checks: the clip and the cooldown have to
    // start inside the call.
    player->OnSkill_Up();
    EXPECT_EQ(player->GetCurBaseAni(), eANI::Skill1);
    EXPECT_FLOAT_EQ(player->SkillCoolTime._CoolTime, 3.5f);
    EXPECT_TRUE(player->SkillCoolTime.IsCoolTime());
    player->OnSkill_Up();  // a release without a press does nothing
    EXPECT_EQ(player->GetCurMultyUseCount(), 0);
}

TEST_F(PlayerTest, DeathUsesRevivesFirstThenTheContinueThenTheResult) {
    player->ReviveCount = 1;
    player->ReviveEffectPrefab = "Fx/Revive";
    UStatBase* stat = player->GetStat();
    // Kills through the ordinary damage path, so a shield can stop it. The same call therefore
    // serves both as a death and as the blow that must not land.
    auto die = [&] { stat->OnChangeHP(-1e6f, UStatBase::eCAUSE::Attack); };

    die();
    // Checked without stepping a frame: the hit itself ends the life, while the revive needs time.
    EXPECT_FALSE(player->IsLive());
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Die);
    int frames = 0;
    // The limit of 200 frames, 4 s, turns a revive that never comes into a failed check instead of
    // an endless loop.
    while (!player->IsLive() && frames < 200) {
        Step();
        ++frames;
    }
    // The die clip and the popup delay of one second come first.
    EXPECT_GT(frames, 55);
    EXPECT_TRUE(player->IsLive());
    EXPECT_EQ(player->ReviveCount, 0);
    EXPECT_FLOAT_EQ(stat->GetCurHP(), stat->GetMaxHP());
    EXPECT_EQ(player->GetCurBaseAni(), eANI::Revive);
    EXPECT_EQ(effects.spawned.back(), "Player_Nova Fx/Revive");
    // A revive from ReviveCount happens by itself and must not ask the user anything.
    EXPECT_TRUE(hud.popups.empty());
    // Every revive gives the shield of the template: no blow lands for its 3 s.
    const auto shieldHolds = [&] {
        // The blow comes after 1.5 s, inside the 3 s of the shield. The 80 frames at the end add
        // 1.6 s, which makes 3.1 s in all, so the next die() outside this helper does kill.
        WaitForActionEnd();
        EXPECT_TRUE(std::any_of(player->BuffList.begin(), player->BuffList.end(),
                                [&](const auto& b) { return b && b->TableInfo.ID == player->ReviveBuff; }));
        die();
        EXPECT_TRUE(player->IsLive()) << "shielded";
        StepFrames(80);  // the shield is over
    };
    // Pins the id that the helper searches for in BuffList.
    ASSERT_EQ(player->ReviveBuff, 1500);
    shieldHolds();

    die();
    // 3 s, long enough for the die clip and the popup delay to pass.
    StepFrames(150);
    EXPECT_EQ(hud.popups, std::vector<std::string>{"continue"});
    // Takes the place of the user accepting the continue popup. It sets UsedContinue, and the next
    // death then leads to the result popup.
    player->OnRevive(true);
    EXPECT_TRUE(player->UsedContinue);
    EXPECT_TRUE(player->IsLive());
    shieldHolds();

    die();
    StepFrames(150);
    EXPECT_EQ(hud.popups, (std::vector<std::string>{"continue", "result"}));
    EXPECT_FALSE(player->IsLive());
    EXPECT_TRUE(static_cast<bool>(qv::Ref<UPlayer>(player)));  // the player's object stays
}

TEST_F(PlayerTest, AReviveResetsTheSkillCooldown) {
    player->SkillType = UPlayer::eSKILL_TYPE::MultyUse;
    player->OnSkill_Down();
    WaitForActionEnd();
    EXPECT_EQ(player->GetCurMultyUseCount(), 1);
    // One use is already counted, so with the limit lowered to 1 the next press starts the
    // cooldown without playing through the usual three.
    player->MultyUse_Count = 1;
    player->OnSkill_Down();
    EXPECT_TRUE(player->SkillCoolTime.IsCoolTime());
    player->GetStat()->OnChangeHP(-1e6f, UStatBase::eCAUSE::Attack);
    // 3 s pass here, less than the cooldown of 5 s, so the cooldown found cleared below was reset
    // by the revive and did not simply run out.
    StepFrames(150);
    player->OnRevive(true);
    EXPECT_FALSE(player->SkillCoolTime.IsCoolTime());
    EXPECT_EQ(player->GetCurMultyUseCount(), 0);
}

// With the shipped sound manager, its device settings kept in a folder of the test's own.
class PlayerSoundTest : public PlayerTest {
protected:
    PlayerSoundTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("qv_player_sound_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Has to come before the settings object and the sound manager are created, so that they
        // work with this folder from the start.
        Constant::SetDataFolder(folder);
        qv::GameObject::Create("GlobalData")->AddComponent<UGlobalData>();
        sound = qv::Resources::Instantiate("Common/Sound/Prefab/SoundManager")->GetComponent<USoundManager>();
    }
    ~PlayerSoundTest() override {
        // The setting outlives the fixture, so it is put back before the folder goes; a later test
        // would otherwise point at a deleted folder.
        Constant::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }
    bool PlayingDisableSound() const {
        // The list can hold empty entries, so each is tested before its clip is compared.
        return std::any_of(sound->SourcePlayList.begin(), sound->SourcePlayList.end(),
                           [&](const auto& s) { return s && s->clip == sound->Sound_Skill_Disable; });
    }

    int PlayingHitSounds() const {
        return static_cast<int>(std::count_if(sound->SourcePlayList.begin(), sound->SourcePlayList.end(),
                                              [&](const auto& s) { return s && s->clip == sound->Sound_PlayerHit; }));
    }

    std::filesystem::path folder;
    USoundManager* sound = nullptr;
};

TEST_F(PlayerSoundTest, ARefusedSkillPressPlaysTheDisableSound) {
    // Without a loaded clip the comparison in PlayingDisableSound could match a source that has no
    // clip either.
    ASSERT_TRUE(sound->Sound_Skill_Disable);
    player->SkillType = UPlayer::eSKILL_TYPE::MultyUse;
    player->OnSkill_Down();
    Step();
    EXPECT_FALSE(PlayingDisableSound());
    player->OnSkill_Down();  // the skill is still playing
    Step();
    EXPECT_TRUE(PlayingDisableSound());
}

TEST_F(PlayerSoundTest, AHurtingHitIsHeardAFewTimesASecondWithoutCuttingTheAttack) {
    ASSERT_TRUE(sound->Sound_PlayerHit);
    UMonster* slime = SpawnMonster(kSlime, 1, {0, 0, 3});
    // No hit may be dodged, or the number of sounds would depend on chance.
    player->GetStat_Player()->Evade = 0;
    StepFrames(3);
    ASSERT_EQ(player->GetCurBaseAni(), eANI::_Attack);
    // A crowd lands three light hits every frame for a second; counts the hit sounds that start.
    const auto soundsStartedUnderACrowd = [&] {
        // Counts a source when it plays the hit clip now but did not in the frame before, so a
        // sound lasting several frames counts once. The memory of playing sources starts empty on
        // each call, so a sound still running from an earlier call would count as new.
        int started = 0;
        std::vector<qv::AudioSource*> playing;
        for (int frame = 0; frame < 50; ++frame) {
            for (int i = 0; i < 3; ++i) UCalcHitMng::Inst()->OnHit(slime, player, nullptr, 0.01f, 0);
            player->GetStat()->OnChangeHP(3, UStatBase::eCAUSE::Ability);  // keeps the player standing
            Step();
            std::vector<qv::AudioSource*> now;
            for (const auto& s : sound->SourcePlayList)
                if (s && s->clip == sound->Sound_PlayerHit) now.push_back(s.get());
            for (qv::AudioSource* s : now) started += std::find(playing.begin(), playing.end(), s) == playing.end();
            playing = now;
        }
        return started;
    };

    const int started = soundsStartedUnderACrowd();
    // 150 hits land in that second, yet only two to five sounds may start.
    EXPECT_GE(started, 2) << "every hurting hit can be heard, not only the first";
    EXPECT_LE(started, 5) << "a crowd does not use up the effect sources";
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Attack) << "being hurt does not cut the attack";
    EXPECT_TRUE(player->IsLive());

    // The shield is never taken off again, so it covers the whole second crowd.
    player->GetStat()->Increase_Invisible();  // a shield: the hits take no hit points
    EXPECT_EQ(soundsStartedUnderACrowd(), 0);
}

// Uses the plain engine fixture, so the player wakes up in a scene that has no stage.
class LobbyPlayerTest : public qv::test::EngineTest {};

TEST_F(LobbyPlayerTest, OutsideTheStageItsStageOnlyPartsAreOff) {
    LoadSceneJson("Lobby", R"({"name": "Lobby", "objects": []})");
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Player/Prefab/Player_Rook");
    ASSERT_NE(object, nullptr);
    auto* player = object->GetComponent<UPlayer>();
    ASSERT_TRUE(player->TargetViewEffect);
    // Read before any frame runs: the marker has to be off as soon as the player is created.
    EXPECT_FALSE(player->TargetViewEffect->activeSelf());
    StepFrames(3);
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Idle);
}

// ---- the clone ----

class CloneTest : public PlayerTest {
protected:
    CloneTest() {
        qv::GameObject* object =
            qv::Resources::Instantiate("InGame/Player/Prefab/Player_DoubleTeam", &player->transform());
        // The offset is local to the player, which stands at the origin, so the clone starts at x
        // = -1.5.
        object->transform().SetLocalPosition({-1.5f, 0, 0});
        clone = object->GetComponent<UPlayerDoubleTeam>();
    }
    UPlayerDoubleTeam* clone = nullptr;
};

TEST_F(CloneTest, ItSearchesFromWhereItStandsWithThePlayersReach) {
    // Shortens the reach to 7 * 0.9 = 6.3 m. Were the clone to keep the plain 7 m, it would still
    // attack at 6 m, so the search distance at the end is what proves that it follows the player's
    // rate.
    player->GetStat_Player()->AddAbility_AttackRangeRate(-0.1f);
    UMonster* left = SpawnMonster(kSlime, 1, {-7.5f, 0, 0});  // 6 from the clone, 7.5 from the player
    StepFrames(3);
    EXPECT_EQ(clone->GetAttackTarget(), left);
    EXPECT_EQ(clone->GetCurBaseAni(), eANI::_Attack);
    EXPECT_EQ(player->GetCurBaseAni(), eANI::_Idle) << "beyond the player's own reach of 6.3";
    // Player and clone both record searches; the address of the transform tells them apart.
    const auto cloneSearch = std::find_if(stage.searches.begin(), stage.searches.end(),
                                          [&](const auto& s) { return s.origin == &clone->transform(); });
    ASSERT_NE(cloneSearch, stage.searches.end());
    EXPECT_FLOAT_EQ(cloneSearch->dist, 6.3f);
}

TEST_F(CloneTest, ItShootsItsOwnBoltsAtItsTarget) {
    // 2.5 m from the clone and 4 m from the player, so both have it within reach. A bolt with the
    // player's id 5001 among the scene's objects would fail the id check below.
    UMonster* monster = SpawnMonster(kSlime, 1, {-4, 0, 0});
    StepFrames(15);
    std::vector<URemoteActor*> bolts;
    // Bolts are looked for under the scene's root objects, at most one for each root.
    for (qv::GameObject* root : engine.scenes().RootObjects(engine.scenes().activeScene()))
        if (auto* remote = root->GetComponentInChildren<URemoteActor>()) bolts.push_back(remote);
    ASSERT_FALSE(bolts.empty());
    for (URemoteActor* bolt : bolts) {
        EXPECT_EQ(bolt->TableInfo.ID, 5020);
        EXPECT_EQ(bolt->gameObject().layer(), 11) << "an ally's projectile";
    }
    EXPECT_EQ(clone->GetAttackTarget(), monster);
}

TEST_F(CloneTest, ItFollowsThePlayerAndIdlesWithoutATarget) {
    HoldKey(qv::Key::D, true);
    StepFrames(25);
    HoldKey(qv::Key::D, false);
    Step();
    // Sends the clone's local offset through the player's full transform. The player has turned
    // towards +x by now, so adding -1.5 to its world x would give the wrong place.
    const qv::Vec3 carried{player->transform().localToWorld() * qv::Vec4{-1.5f, 0, 0, 1}};
    EXPECT_NEAR(glm::distance(clone->transform().position(), carried), 0, 1e-4);
    EXPECT_GT(player->transform().position().x, 1);
    EXPECT_EQ(clone->GetCurBaseAni(), eANI::_Idle);
}

TEST_F(CloneTest, ItHasItsOwnHitPointsAndVanishesAtOnceWhenTheyRunOut) {
    EXPECT_EQ(clone->GetRTTI(), eRTTI::PlayerDoubleTeam);
    EXPECT_FLOAT_EQ(clone->GetStat()->GetMaxHP(), 100);
    // Taken while the clone lives, because the reference turns empty when the object is destroyed
    // and the raw pointer must not be used after the step.
    const qv::Ref<UPlayerDoubleTeam> ref(clone);
    // Takes exactly the full 100 hit points, so reaching zero is already enough to die.
    clone->GetStat()->OnChangeHP(-100, UStatBase::eCAUSE::Attack);
    Step();
    EXPECT_FALSE(static_cast<bool>(ref));
    EXPECT_TRUE(player->IsLive());
}
}  // namespace
