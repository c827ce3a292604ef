/*
 * Tests the ability manager's bookkeeping: the pool that offers are drawn from, the list of
 * abilities held and the shot and hit lists. A pick uses up its pool entry, whereas an ability
 * added by a buff is listed under a different cause and goes when the buff does. Several tests
 * replace the pool with a few made-up entries so that the odds, or the lack of choices, are known
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "tests/game/abilities/AbilityTestKit.h"
#include "game/abilities/UAbilityBase.h"
#include "game/tables/UTableManager.h"

namespace {

TEST_F(AbilityStageTest, TheStagePlayerCarriesTheManagerWhichSeesItsProjectiles) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(mng, nullptr);
    EXPECT_EQ(mng->GetPlayer(), player);
    EXPECT_EQ(mng->AbilitySelectBuffID, 1600);
    EXPECT_EQ(FCombatLinks::Get().Abilities, mng);
}

TEST_F(AbilityStageTest, ThePoolHoldsEveryOfferableRowInTableOrder) {
    std::vector<int> expected;
    for (const auto& [id, row] : UTableManager::Inst()->Ability.Data)
        if (row.ShuffleProp > 0 && row.MaxHaveCount > 0) expected.push_back(id);
    std::vector<int> pool;
    for (const FAbilityShuffle& entry : mng->AbilityShuffleList) pool.push_back(entry.ID);
    // Whole vectors are compared, so a missing row, an extra one or a changed order all fail.
    EXPECT_EQ(pool, expected);
    // The buff-only rows are loaded but never offered.
    EXPECT_TRUE(UTableManager::Inst()->Ability.IsData(1044));
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 1044), 0);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 1045), 0);
}

TEST_F(AbilityStageTest, OffersAreDrawnByWeightAndADrawnEntryLeavesTheRestOfTheOffer) {
    // Each entry gives the ID, the weight, the remaining picks and the drawn flag. The weights add
    // up to 100, so they read directly as percentages.
    mng->AbilityShuffleList = {{1, 10, 1, false}, {2, 30, 1, false}, {3, 60, 1, false}};
    constexpr int kDraws = 6000;
    // Four slots let the IDs 1 to 3 index the array directly.
    int counts[4] = {};
    for (int i = 0; i < kDraws; ++i) {
        // Clearing the flags puts all entries back in play, so each draw is an independent sample.
        // Over 6000 draws the tolerance of 0.02 is more than three standard deviations even for
        // the 0.6 share.
        for (FAbilityShuffle& e : mng->AbilityShuffleList) e.Selected = false;
        ++counts[mng->_GetSingleAbilityShuffle()];
    }
    EXPECT_NEAR(counts[1] / double(kDraws), 0.1, 0.02);
    EXPECT_NEAR(counts[2] / double(kDraws), 0.3, 0.02);
    EXPECT_NEAR(counts[3] / double(kDraws), 0.6, 0.02);

    // With the second drawn, the next draw of the offer weighs 10 against 60.
    int afterSecond[4] = {};
    for (int i = 0; i < kDraws; ++i) {
        for (FAbilityShuffle& e : mng->AbilityShuffleList) e.Selected = e.ID == 2;
        ++afterSecond[mng->_GetSingleAbilityShuffle()];
    }
    EXPECT_EQ(afterSecond[2], 0);
    EXPECT_NEAR(afterSecond[1] / double(kDraws), 1.0 / 7, 0.02);
}

TEST_F(AbilityStageTest, ThreeOffersAreDistinctAndNeverOfferAnExhaustedAbility) {
    Pick(1022);  // Anger: one pick per run
    for (int round = 0; round < 300; ++round) {
        int ids[3];
        mng->GetMultyAbilityShuffle(ids[0], ids[1], ids[2]);
        for (int id : ids) {
            // Zero is what an offer holds when nothing could be drawn, and it has no table row to
            // check.
            ASSERT_NE(id, 0);
            EXPECT_NE(id, 1022);
            const FTable_Ability::INFO* row = UTableManager::Inst()->Ability.Get(id);
            ASSERT_NE(row, nullptr);
            EXPECT_GT(row->ShuffleProp, 0);
            EXPECT_GT(row->MaxHaveCount, 0);
        }
        EXPECT_NE(ids[0], ids[1]);
        EXPECT_NE(ids[0], ids[2]);
        EXPECT_NE(ids[1], ids[2]);
    }
}

TEST_F(AbilityStageTest, ADryPoolOffersZeroForTheMissingOffersAndReportsEach) {
    mng->AbilityShuffleList = {{1013, 50, 5, false}, {1017, 50, 5, false}};
    qv::LogCapture log;
    // Starting from -1 shows that all three outputs are written: the missing offer must become 0,
    // not merely be left alone.
    int a = -1, b = -1, c = -1;
    mng->GetMultyAbilityShuffle(a, b, c);
    // The draw order is random, so the two offers are compared as a set. Once both entries are
    // drawn, the third draw finds nothing and logs the single error.
    EXPECT_EQ(std::set<int>({a, b}), std::set<int>({1013, 1017}));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(log.Count(qv::LogLevel::Error), 1);
}

struct PickCase {
    int id;
    int picks;
    int remainAfter;  // 0: gone from the pool
};
class AbilityPicks : public AbilityStageTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(AbilityPicks, EachPickUsesUpOneAndTheLastRemovesItFromThePool) {
    for (int i = 0; i < GetParam().picks; ++i) Pick(GetParam().id);
    // PoolRemain gives 0 both for an absent entry and for one with no picks left. In the cases
    // below, 1013 starts with 5 picks, so three leave 2, while 1002 starts with 2 and is used up
    // by the second.
    EXPECT_EQ(PoolRemain(GetParam().id), GetParam().remainAfter);
}
INSTANTIATE_TEST_SUITE_P(Counts, AbilityPicks,
                         ::testing::Values(PickCase{1002, 1, 1}, PickCase{1002, 2, 0}, PickCase{1013, 3, 2},
                                           PickCase{1028, 2, 0}));

TEST_F(AbilityStageTest, PiercingAndBouncingUseUpEachOther) {
    Pick(1001);
    EXPECT_EQ(PoolRemain(1001), 0);
    EXPECT_EQ(PoolRemain(1027), 0);
    // The entry itself is looked for because a remaining count of 0 alone would not prove that it
    // had left the pool.
    EXPECT_EQ(std::count_if(mng->AbilityShuffleList.begin(), mng->AbilityShuffleList.end(),
                            [](const FAbilityShuffle& e) { return e.ID == 1027; }),
              0);
}

TEST_F(AbilityStageTest, AnAbilityLentByABuffTakesNoPickAndLeavesWithTheBuff) {
    player->AddBuff(3018, player);  // extra bullets for 15 s
    ASSERT_EQ(mng->GetTotalAbilityList().size(), 1u);
    EXPECT_EQ(mng->GetTotalAbilityList()[0].TableInfo.ID, 1045);
    EXPECT_EQ(mng->GetTotalAbilityList()[0].AddCause, UAbilityMng::eADD_CAUSE::Buff);
    EXPECT_EQ(mng->Mng_ShotList.size(), 1u);
    // Measured while the ability is lent, so the later comparison shows that its removal puts
    // nothing back into the pool.
    const std::size_t pool = mng->AbilityShuffleList.size();

    StepFrames(760);  // 15.2 s
    EXPECT_TRUE(mng->GetTotalAbilityList().empty());
    EXPECT_TRUE(mng->Mng_ShotList.empty());
    EXPECT_EQ(mng->AbilityShuffleList.size(), pool);
}

TEST_F(AbilityStageTest, RemovingAnAbilityNotHeldReportsAndChangesNothing) {
    Pick(1007);
    qv::LogCapture log;
    // Removal has to match the cause as well as the ID, so a buff that ends cannot take away the
    // same ability gained as a pick.
    mng->RemoveAbility(UAbilityMng::eADD_CAUSE::Buff, 1007);  // held, but as a pick
    EXPECT_TRUE(log.Contains("1007"));
    EXPECT_EQ(mng->GetTotalAbilityList().size(), 1u);
    EXPECT_EQ(mng->Mng_HitList.size(), 1u);
}

TEST_F(AbilityStageTest, TransientKindsLeaveOnlyTheirRowBehind) {
    Pick(1020);
    Step();
    ASSERT_EQ(mng->GetTotalAbilityList().size(), 1u);
    EXPECT_EQ(mng->GetTotalAbilityList()[0].TableInfo.ID, 1020);
    EXPECT_TRUE(mng->GetTotalAbilityList()[0].Transient);
    // The row outlives the ability object: the list entry still carries its table data while its
    // reference is empty, so code walking the list must test the reference before using it.
    EXPECT_FALSE(mng->GetTotalAbilityList()[0].Ability);
    EXPECT_EQ(mng->transform().children().size(), 0u);
}

}  // namespace
