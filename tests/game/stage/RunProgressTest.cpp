/*
 * Checks what a run earns: experience and levels, gold on its way to the account, orbs that pay on
 * arrival, and the level-up effect. The fixture loads a stage, swaps in a small level table and
 * records the run's notifications in events. The tests then feed the run directly through AddExp
 * and AddTransientGold, or through orbs, and step the stage where a result needs time to arrive.
 */
#include <gtest/gtest.h>

#include "game/account/UAccountData.h"
#include "game/actors/FActorEffects.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/UResourcesMng.h"
#include "game/stage/UOrb.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/FTableSource.h"
#include "game/tables/UTableManager.h"
#include "tests/game/stage/StageTestKit.h"

namespace {

// A run over a small level table: level 2 needs 12, level 3 needs 15, level 4 (the last) needs 20.
class RunProgressTest : public StageTest {
protected:
    // The stage must be loaded first, because the run and the tables are changed afterwards. The
    // run keeps its own last level and next threshold, so replacing the table alone is not enough;
    // 12 is the table's value for level 2.
    void SetUp() override {
        LoadStage();
        FTable_PlayerExp& exp = UTableManager::Inst()->PlayerExp;
        exp = FTable_PlayerExp{};
        ASSERT_TRUE(exp.Init_CSV(FTableSource::FromTexts({{"character_exp", "LEVEL,EXP\n1,0\n2,12\n3,15\n4,20\n"}}),
                                 "character_exp"));
        run->LastLevel = exp.LastLevel;
        run->NextLevelExp = 12;
        run->LevelChangedDelegate.Add([this](int level) { events.push_back("level " + std::to_string(level)); });
        run->ExpChangedDelegate.Add([this] { events.push_back("exp"); });
    }
    // Level and experience notifications go into one list, so their order is checked as well as
    // their number.
    std::vector<std::string> events;
};

// The expected exp is what remains within the reached level, not the total gained.
struct LevelCase {
    int startExp;
    int gain;
    int level;
    int exp;
    std::vector<std::string> events;
    std::string text;
};

class RunLevelTest : public RunProgressTest, public ::testing::WithParamInterface<LevelCase> {};

// Starting at 10 and gaining 20 gives 30: 12 go to level 2 and 15 to level 3, which leaves 3 of
// the next 20. Each level is announced by itself, and the experience change follows once at the
// end.
TEST_P(RunLevelTest, ExperienceRaisesLevelsOneNotificationEach) {
    const LevelCase& c = GetParam();
    run->CurExp = c.startExp;
    run->AddExp(c.gain);
    EXPECT_EQ(run->CurLevel, c.level);
    EXPECT_EQ(run->CurExp, c.exp);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(run->GetExpString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Levels, RunLevelTest,
                         ::testing::Values(LevelCase{0, 5, 1, 5, {"exp"}, "5 / 12"},
                                           LevelCase{10, 20, 3, 3, {"level 2", "level 3", "exp"}, "3 / 20"},
                                           // Past the last level the bar stays full.
                                           LevelCase{0, 100, 4, 20, {"level 2", "level 3", "level 4", "exp"}, "Max"}));

// At a rate of 0.5 the gains 1, 5 and 7 become 0.5, 2.5 and 3.5, which round to 0, 2 and 4.
// Rounding halves up would give 1, 3 and 4.
TEST_F(RunProgressTest, GainsRoundHalvesToEvenAndEarnGoldAtThePlanetRate) {
    struct Case {
        float expRate;
        int val;
        int exp;
    };
    for (const Case c : {Case{0.5f, 1, 0}, Case{0.5f, 5, 2}, Case{0.5f, 7, 4}, Case{1.0f, 3, 3}}) {
        // Starting from zero keeps every gain below the 12 of level 2, so CurExp is the rounded
        // gain itself.
        run->CurExp = 0;
        run->ExpAddRate = c.expRate;
        run->AddExp(c.val);
        EXPECT_EQ(run->CurExp, c.exp) << c.val;
    }
    run->ExpAddRate = 1;
    account->PlanetLevel_GoldRate = 0.5f;
    account->GetAccountData().CurPlanetLevel = 2;  // money rate 1.5
    run->GoldIncreaseRate = 1.2f;
    const std::int64_t before = run->SavedGainGold;
    run->CurExp = 0;
    run->AddExp(10);
    // Experience earns gold as well: 10 x 1.5 x 1.2 = 18.
    EXPECT_EQ(run->SavedGainGold - before, 18);
    run->AddTransientGold(5);  // 9 gold: 1.5 x 1.2 x 5
    EXPECT_EQ(run->SavedGainGold - before, 27);
}

// Gold gained in a run stays in TransientGold until the state changes. The account therefore holds
// its old sum right after the gain and the full 40 more once the last stage begins.
TEST_F(RunProgressTest, RunGoldIsBankedAndSavedAtEveryStateChange) {
    ASSERT_TRUE(StepUntil(eGAME_STATE::Playing_NormalRegion, 3));
    const std::int64_t start = account->GetAccountData().Gold;
    run->AddTransientGold(40);
    EXPECT_EQ(account->GetAccountData().Gold, start);
    ASSERT_TRUE(StepUntil(eGAME_STATE::Playing_NormalRegion_LastStage, 41));
    EXPECT_EQ(run->TransientGold, 0);
    EXPECT_EQ(account->ReloadAccountData().Gold, start + 40);  // saved, not only in memory
    // Banking empties TransientGold, but the run's own total still reports the 40.
    EXPECT_EQ(run->GetSavedGainGold(), 40);
}

// Experience is paid when an orb reaches the player, not when it is created, so the same check is
// made early, after the flight, and again with a dead player.
TEST_F(RunProgressTest, OrbsFlyToThePlayerAndPayOnArrivalOnlyToTheLiving) {
    Step(kFrame);
    UResourcesMng* resources = UResourcesMng::Inst();
    ASSERT_TRUE(resources);
    const qv::Vec3 origin = stage->Player->transform().position() + qv::Vec3(0, 1, 3);
    FActorEffects::Current()->CreateOrb_Exp(origin, {0, 0, 1}, 9);  // one large orb and one small one
    qv::Transform* effects = &stage->Tr_Effect->transform();
    ASSERT_EQ(effects->childCount(), 2);
    StepSeconds(0.4);
    EXPECT_EQ(run->CurExp, 0);  // still bursting out
    EXPECT_GT(effects->childCount(), 0);
    StepSeconds(3);  // push, rest and pull take at most 2.6 s
    EXPECT_EQ(run->CurExp, 9);
    int orbsLeft = 0;
    // Other effects may hang under the same parent, so only children that carry a UOrb are
    // counted.
    for (qv::Transform* child : effects->children()) orbsLeft += child->gameObject().GetComponent<UOrb>() ? 1 : 0;
    EXPECT_EQ(orbsLeft, 0);

    FActorEffects::Current()->CreateOrb_Exp(origin, {1, 0, 0}, 8);
    Kill(*stage->Player);
    StepSeconds(3);
    EXPECT_EQ(run->CurExp, 9);  // an orb that arrives at a dead player is lost
}

TEST_F(RunProgressTest, EveryLevelUpCelebratesOnTheLivingHeroOnly) {
    Step(kFrame);
    UPlayer& hero = *stage->Player;
    // Without a prefab no effect would appear, and the later checks for zero would pass for the
    // wrong reason.
    ASSERT_FALSE(hero.LevelUpEffectPrefab.empty());
    // Counts the hero's direct children by the name of the effect object, so it must be called
    // again after each change.
    auto celebrations = [&hero] {
        int count = 0;
        for (qv::Transform* child : hero.transform().children())
            count += child->gameObject().name() == "Eff_PlayerLevelUp" ? 1 : 0;
        return count;
    };
    run->AddExp(30);  // levels 2 and 3
    EXPECT_EQ(celebrations(), 2);
    StepSeconds(2);
    EXPECT_EQ(celebrations(), 0);  // gone once its particles are
    Kill(hero);
    // The 3 left over from the first gain and these 20 make 23, enough for the 20 of level 4. The
    // level still rises for a dead hero; only the effect is left out.
    run->AddExp(20);
    EXPECT_EQ(run->CurLevel, 4);
    EXPECT_EQ(celebrations(), 0);
}
}  // namespace
