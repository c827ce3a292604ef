/*
 * Drives abilities through the real stage and checks what they do to shots, hits, lightning
 * strikes and player properties. Two fixtures slip a counting wrapper into the shared combat
 * links, one in front of the ability manager and one in front of the stage, so that projectiles
 * and monster searches can be observed while the real objects still do the work. Time advances
 * only through Step and StepFrames, at 0.02 s a frame, so frame counts are chosen to fall clearly
 * before or after a delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/abilities/UAbilityBase.h"
#include "game/abilities/UAbility_Stat.h"
#include "game/actors/UEffect.h"
#include "game/actors/UStat_Monster.h"
#include "game/actors/UStat_Player.h"
#include "game/frame/FFunc.h"
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/URemoteActor.h"
#include "tests/game/abilities/AbilityTestKit.h"

namespace {
constexpr int kNovaBolt = 5001;      // the player's shot: at the muzzle, turned as the player
constexpr int kDeathBoomBig = 5102;  // a row whose template keeps abilities off its shots
constexpr int kSlime = 100101;
constexpr int kBat = 100102;

class AbilityShotTest : public AbilityStageTest {
protected:
    AbilityShotTest() {
        // The player is turned by 30 degrees so that a projectile fired along the world axis
        // instead of the player's facing would show up as a wrong yaw.
        player->transform().SetRotation(qv::EulerDegrees(0, 30, 0));
        // The wrapper keeps the link it replaces and forwards to it, so abilities still act on
        // each projectile. The base constructor has already run, so the link is set by now.
        counter = std::make_unique<FCountingAbilities>(FCombatLinks::Get().Abilities);
        FCombatLinks::Get().Abilities = counter.get();
    }
    // The original link goes back in before the counter member is destroyed and before the base
    // fixture tears the scene down, so neither can reach a freed wrapper.
    ~AbilityShotTest() override { FCombatLinks::Get().Abilities = counter->inner; }

    // Yaws are relative to the player, rounded to whole degrees and sorted, so tests can compare
    // them exactly without depending on creation order. Passing `from` skips earlier projectiles:
    // SortedYaws(3) covers only the second volley of three.
    std::vector<float> SortedYaws(std::size_t from = 0) const {
        std::vector<float> yaws;
        for (std::size_t i = from; i < counter->created.size(); ++i)
            yaws.push_back(std::round(RelativeYaw(counter->created[i]->transform().forward())));
        std::sort(yaws.begin(), yaws.end());
        return yaws;
    }

    std::unique_ptr<FCountingAbilities> counter;
};

TEST_F(AbilityShotTest, AShotWithoutAbilitiesFiresOneProjectileAlongThePlayer) {
    mng->OnNormalShot(kNovaBolt, true);
    ASSERT_EQ(counter->created.size(), 1u);
    EXPECT_EQ(SortedYaws(), std::vector<float>({0}));
}

TEST_F(AbilityShotTest, ExtraBulletsAtMinusAndPlusFifteenDegreesFireThree) {
    mng->AddAbilityByBuff(1045);
    mng->OnNormalShot(kNovaBolt, true);
    ASSERT_EQ(counter->created.size(), 3u);
    EXPECT_EQ(SortedYaws(), std::vector<float>({-15, 0, 15}));
}

TEST_F(AbilityShotTest, DoubleShotPutsASecondMainProjectileToThePlayersRight) {
    Pick(1005);
    mng->OnNormalShot(kNovaBolt, true);
    ASSERT_EQ(counter->created.size(), 2u);
    // The difference is taken as first minus second, so this also fixes the creation order: the
    // projectile on the right, 0.7 units along the player's own x axis, comes first.
    const qv::Vec3 apart = counter->created[0]->transform().position() - counter->created[1]->transform().position();
    const qv::Vec3 right = player->transform().rotation() * qv::Vec3{0.7f, 0, 0};
    EXPECT_NEAR(glm::length(apart - right), 0, 1e-4);
    EXPECT_EQ(SortedYaws(), std::vector<float>({0, 0}));
}

TEST_F(AbilityShotTest, DoubleShotWithExtraBulletsDoublesOnlyTheMainShot) {
    Pick(1005);
    mng->AddAbilityByBuff(1045);
    mng->OnNormalShot(kNovaBolt, true);
    EXPECT_EQ(SortedYaws(), std::vector<float>({-15, 0, 0, 15}));
}

TEST_F(AbilityShotTest, TheRepeatedShotFiresEverythingOnceMoreAfterItsDelayAtItsDamageRate) {
    Pick(1006);  // 0.12 s, damage rate 0.35
    mng->AddAbilityByBuff(1045);
    mng->OnNormalShot(kNovaBolt, true);
    ASSERT_EQ(counter->created.size(), 3u);
    // Copied out now because the pointers in `created` are meant to be read only while their shots
    // are fresh, and this rate is compared again many frames later.
    const float fullRate = counter->created[0]->DamageRate;
    EXPECT_GT(fullRate, 0);
    for (std::size_t i = 1; i < 3; ++i) EXPECT_FLOAT_EQ(counter->created[i]->DamageRate, fullRate) << i;
    StepFrames(5);  // 0.10 s
    EXPECT_EQ(counter->created.size(), 3u);
    // Two more frames bring the total to 7 x 0.02 = 0.14 s, past the 0.12 s delay that 0.10 s had
    // not reached.
    StepFrames(2);
    ASSERT_EQ(counter->created.size(), 6u);
    EXPECT_EQ(SortedYaws(3), std::vector<float>({-15, 0, 15}));
    for (std::size_t i = 3; i < 6; ++i) EXPECT_FLOAT_EQ(counter->created[i]->DamageRate, 0.35f * fullRate) << i;
    StepFrames(20);
    EXPECT_EQ(counter->created.size(), 6u);  // the repeat does not repeat itself
    mng->OnNormalShot(kNovaBolt, true);      // the next shot is at full damage again
    EXPECT_FLOAT_EQ(counter->created.back()->DamageRate, fullRate);
}

TEST_F(AbilityShotTest, ARowThatRefusesAbilitiesFiresExactlyOneProjectile) {
    Pick(1005);
    Pick(1006);
    mng->AddAbilityByBuff(1045);
    UMonster* target = SpawnMonster(kSlime, {0, 0, 9});
    player->AttackTarget = qv::Ref<UObject>(target);
    mng->OnNormalShot(kDeathBoomBig, true);
    // These 15 frames make 0.3 s, longer than the 0.12 s repeat delay, so a delayed second volley
    // would be counted as well as any extra projectile fired at once.
    StepFrames(15);
    EXPECT_EQ(counter->created.size(), 1u);
}

TEST_F(AbilityShotTest, ElementalShotsCarryTheirEffectUnlessTheProjectileRefusesIt) {
    Pick(1007);
    mng->OnNormalShot(kNovaBolt, true);
    ASSERT_EQ(counter->created.size(), 1u);
    URemoteActor* shot = counter->created[0];
    auto fireTrails = [shot] {
        std::vector<UEffect*> found;
        for (UEffect* effect : shot->gameObject().GetComponentsInChildren<UEffect>(true))
            if (effect->gameObject().name() == "Eff_Trail_Fire") found.push_back(effect);
        return found;
    };
    ASSERT_EQ(fireTrails().size(), 1u);
    EXPECT_EQ(&fireTrails()[0]->transform().parent()->gameObject(), &shot->gameObject());
    EXPECT_NEAR(glm::length(fireTrails()[0]->transform().localPosition()), 0, 1e-5);

    shot->Ability_AttachedEffect = false;
    // The manager is called again by hand on the same shot, which already has its trail. With the
    // flag cleared the count must stay at one; a second trail would mean the flag was ignored.
    mng->OnCreatedRemoteActor(*shot);
    EXPECT_EQ(fireTrails().size(), 1u);
}

// ---- hits ----

TEST_F(AbilityStageTest, AnElementalDebuffLandsAtItsRateOverManyHits) {
    Pick(1008);  // ice, 0.6 of hits
    UMonster* monster = SpawnMonster(kSlime, {0, 0, 30});
    constexpr int kHits = 1000;
    int frozen = 0;
    for (int i = 0; i < kHits; ++i) {
        mng->OnHit(*monster);
        if (HasBuff(*monster, 2002)) ++frozen;
        // Buffs are cleared after every hit; otherwise one freeze would still be found on the
        // following passes and be counted again.
        monster->_RemoveAllBuff();
    }
    // At a rate of 0.6 the expected count is 600 of 1000 with a standard deviation of about 15.5,
    // so the bounds of 60 either way leave nearly four deviations.
    EXPECT_GE(frozen, 540);
    EXPECT_LE(frozen, 660);
}

TEST_F(AbilityStageTest, AProjectileThatRefusesDebuffsAppliesNone) {
    Pick(1007);  // fire, every hit
    UMonster* monster = SpawnMonster(kSlime, {0, 0, 30});
    auto* shot = FRemoteActorFactory::CreateRemoteActor(kNovaBolt, player, player, nullptr);
    ASSERT_NE(shot, nullptr);
    shot->Ability_Debuff = false;
    // A refusing projectile hands out no hook at all, so callers have to test for null before
    // reporting a hit.
    EXPECT_EQ(shot->GetOwnerHitHook(), nullptr);
    shot->Ability_Debuff = true;
    IPlayerCombat* hook = shot->GetOwnerHitHook();
    ASSERT_NE(hook, nullptr);
    hook->OnAbilityHit(*monster);
    EXPECT_TRUE(HasBuff(*monster, 2001));
}

TEST_F(AbilityStageTest, ThePlayersRealShotsBurnTheMonsterTheyHit) {
    Pick(1007);
    UMonster* monster = SpawnMonster(kBat, {0, 0, 3});  // a flier, at the height of the player's shots
    // The test fires nothing itself: the player attacks on its own as frames pass. The loop ends
    // at the first burn and gives up after 200 frames, or 4 s.
    for (int i = 0; i < 200 && !HasBuff(*monster, 2001); ++i) Step();
    EXPECT_TRUE(HasBuff(*monster, 2001));
    EXPECT_LT(monster->GetStat()->GetCurHP(), monster->GetStat()->GetMaxHP());
}

struct GroundMonster {
    const char* name;
    int id;
    // SpawnMonster dereferences the row it looks up by ID and level, so a level without a row must
    // not be used here.
    int level;  // the first stage level the monster has a row for
};

class PlayerShotTest : public AbilityStageTest, public ::testing::WithParamInterface<GroundMonster> {};

// The shots fly at the muzzle's height; every monster's hit box must reach it, small ones too.
TEST_P(PlayerShotTest, ThePlayersShotsHitASmallMonsterInFront) {
    UMonster* monster = SpawnMonster(GetParam().id, {0, 0, 3}, GetParam().level);
    // Any loss of health ends the wait, so a hit is caught whatever its damage; after 4 s without
    // one the check below fails.
    for (int i = 0; i < 200 && monster->GetStat()->GetCurHP() >= monster->GetStat()->GetMaxHP(); ++i) Step();
    EXPECT_LT(monster->GetStat()->GetCurHP(), monster->GetStat()->GetMaxHP());
}

// The name becomes the suffix of the test's name, so each must be unique and made only of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Monsters, PlayerShotTest,
                         ::testing::Values(GroundMonster{"Slime", kSlime, 1}, GroundMonster{"Crab", 100106, 5},
                                           GroundMonster{"Scorpion", 100203, 9}, GroundMonster{"Beetle", 100104, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- lightning ----

class LightningTest : public AbilityStageTest {
protected:
    LightningTest() {
        // Only searches that exclude nobody are counted, so a strike that goes on to look for a
        // second monster still counts once.
        counting = std::make_unique<FCountingCombatStage>(*FCombatLinks::Get().Stage);
        FCombatLinks::Get().Stage = counting.get();
    }
    // The wrapper holds the real stage by reference, so its address is what restores the link,
    // again before the wrapper is freed.
    ~LightningTest() override { FCombatLinks::Get().Stage = &counting->inner; }
    static bool Hurt(UMonster* m) { return m->GetStat()->GetCurHP() < m->GetStat()->GetMaxHP(); }

    std::unique_ptr<FCountingCombatStage> counting;
};

TEST_F(LightningTest, ItStrikesTheFartherOfTwoMonstersInRange) {
    // Beyond the player's own reach, so only lightning hurts them.
    UMonster* nearer = SpawnMonster(kSlime, {0, 0, 6});
    UMonster* farther = SpawnMonster(kSlime, {0, 0, -8});
    // The first search happens during the pick itself, so both monsters have to be on the stage
    // beforehand.
    Pick(1011);
    StepFrames(7);  // the strike lands after 0.1 s
    EXPECT_TRUE(Hurt(farther));
    EXPECT_FALSE(Hurt(nearer));
}

TEST_F(LightningTest, ItStrikesALoneMonster) {
    // A search that excludes the nearest monster has no one left to find here, so the strike must
    // settle for the one it found first.
    UMonster* lone = SpawnMonster(kSlime, {7, 0, 0});
    Pick(1011);
    StepFrames(7);
    EXPECT_TRUE(Hurt(lone));
}

TEST_F(LightningTest, WithNoMonsterItLooksAgainEveryTenthOfASecond) {
    Pick(1011);
    const int first = counting->searches;
    EXPECT_EQ(first, 1);
    StepFrames(50);  // one second
    // One second holds ten intervals of five frames; the tolerance of one allows for where the
    // last interval falls against the frame boundaries.
    EXPECT_NEAR(counting->searches - first, 10, 1);
}

TEST_F(LightningTest, LightningLentByABuffStopsWhenTheBuffEnds) {
    player->AddBuff(3017, player);  // lightning for 20 s
    // Ten seconds at ten searches a second give about 100, hence the bound of 90. The 550 frames
    // after that bring the total to 21 s, beyond the 20 s of the buff, and a strike still running
    // would add about ten searches in the final second.
    StepFrames(500);
    const int during = counting->searches;
    EXPECT_GT(during, 90);
    StepFrames(550);  // past the end of the buff
    const int ended = counting->searches;
    StepFrames(50);
    EXPECT_EQ(counting->searches, ended);
    EXPECT_TRUE(mng->GetTotalAbilityList().empty());
}

// ---- properties and overrides ----

TEST_F(AbilityStageTest, ASecondPiercingAbilityIsReportedAndReplacesTheFirst) {
    // Planted directly on the player, so the manager has gained no ability before the pick and the
    // conflict comes from the property alone.
    player->RP_Piercing = FRemoteProp_Piercing{0.5f};  // an earlier piercing
    qv::LogCapture log;
    Pick(1001);
    EXPECT_EQ(log.Count(qv::LogLevel::Error), 1);
    ASSERT_TRUE(player->RP_Piercing);
    EXPECT_FLOAT_EQ(player->RP_Piercing->ReduceDamageRate, 0.7f);
}

TEST_F(AbilityStageTest, ASecondBounceRepeatOrDoubleShotIsReportedAndReplacesTheFirst) {
    player->RP_Reflex = FRemoteProp_Reflex{5, 0.1f};
    mng->MultiShotDelay = 0.5f;
    // Picked before the capture opens, since a first double shot has nothing to replace and should
    // report nothing; an error here would fail the fixture instead.
    Pick(1005);
    qv::LogCapture log;
    Pick(1027);
    Pick(1006);
    UAbilityBase* second = mng->AddAbility(UAbilityMng::eADD_CAUSE::Buff, 1005);
    // One report each for the bounce, the repeat and the second double shot. The values below are
    // the new abilities' own, not sums: the bounce count is 2, not 5 + 2.
    EXPECT_EQ(log.Count(qv::LogLevel::Error), 3);
    EXPECT_EQ(player->RP_Reflex->ReflexCount, 2);
    EXPECT_FLOAT_EQ(player->RP_Reflex->ReduceDamageRate, 0.55f);
    EXPECT_FLOAT_EQ(mng->MultiShotDelay, 0.12f);
    EXPECT_EQ(mng->MainShotOverride.get(), second);
}

TEST_F(AbilityStageTest, DeathBoomSetsThePlayersExplosionRow) {
    Pick(1038);
    EXPECT_EQ(player->GetStat_Player()->DeathBoomRemoteActorID, 5102);
}

}  // namespace
