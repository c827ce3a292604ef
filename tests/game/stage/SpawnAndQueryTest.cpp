/*
 * Checks where the stage places monsters and how it finds them again. The spawn tests hand
 * hand-made rows to the spawn group manager and count the placeholders under each group. The query
 * tests place monsters themselves, move them to known or random spots and compare the stage's
 * answers with a plain scan or a worked angle. A long ready time holds back the stage's own
 * spawns, which would upset the counts.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/stage/UMonsterSpawnGroup.h"
#include "game/stage/UMonsterSpawnGroupMng.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/game/stage/StageTestKit.h"

namespace {

// Both entries name the same monster group, so one spawn of the row places count + count2
// placeholders.
FTable_SpawnGroup::INFO Row(int spawnCount, int monsterGroup, int count, int count2 = 0) {
    FTable_SpawnGroup::INFO row;
    row.SpawnCount = spawnCount;
    row.MonsterGroupArray[0] = {monsterGroup, count};
    row.MonsterGroupArray[1] = {monsterGroup, count2};
    return row;
}

// A placeholder hangs under the group that placed it, so the parent tells where it came from.
// Groups that got nothing are missing from the map, and loops over it visit only groups in use.
std::map<UMonsterSpawnGroup*, int> PlacedPerGroup(UScene_Ingame& stage) {
    std::map<UMonsterSpawnGroup*, int> placed;
    for (const auto& data : stage.MonsterDataList)
        ++placed[data->transform().parent()->gameObject().GetComponent<UMonsterSpawnGroup>()];
    return placed;
}

// maxPerGroup counts spawns, not monsters; the test multiplies it by the three placeholders of a
// spawn.
struct SpreadCase {
    std::vector<int> spawnCounts;
    int maxPerGroup;
};

class SpawnSpreadTest : public StageTest, public ::testing::WithParamInterface<SpreadCase> {};

// The limit is the number of spawns divided by the five groups, rounded up. Rows of 4, 3 and 5
// make 12 spawns, so no group may take more than 3 spawns, or 9 of the 36 placeholders. The spread
// must therefore carry on from row to row.
TEST_P(SpawnSpreadTest, RowsSpreadEvenlyOverTheGroupsOfTheirType) {
    LoadStage();
    stage->NormalRegion_ReadyTime = 1000;  // only the spawns made here
    Step(kFrame);
    UMonsterSpawnGroupMng& mng = *stage->MonsterSpawnGroupMng;
    // The limits in the cases hold only for five groups of this type.
    ASSERT_EQ(mng.SpawnTypeGroupCount.at(0), 5);
    std::vector<FTable_SpawnGroup::INFO> rows;
    int spawns = 0;
    for (int n : GetParam().spawnCounts) {
        rows.push_back(Row(n, 101, 2, 1));  // three placeholders per spawn
        spawns += n;
    }
    mng.MonsterSpawn(1, 0, rows);
    EXPECT_EQ(static_cast<int>(stage->MonsterDataList.size()), 3 * spawns);
    for (const auto& [group, count] : PlacedPerGroup(*stage)) {
        EXPECT_EQ(group->SpawnType, 0);
        EXPECT_LE(count, 3 * GetParam().maxPerGroup);
    }
}

INSTANTIATE_TEST_SUITE_P(Spread, SpawnSpreadTest,
                         ::testing::Values(SpreadCase{{2, 3}, 1}, SpreadCase{{4, 3, 5}, 3}, SpreadCase{{1}, 1},
                                           SpreadCase{{}, 0}));

// No group has type 7, so that call must leave the list empty, which also lets the next call be
// counted from zero.
TEST_F(StageTest, CentreGroupsSpawnOnTheirOwnPositionAndUnknownTypesSpawnNothing) {
    LoadStage();
    stage->NormalRegion_ReadyTime = 1000;
    Step(kFrame);
    UMonsterSpawnGroupMng& mng = *stage->MonsterSpawnGroupMng;
    mng.MonsterSpawn(1, 7, {Row(3, 101, 1)});
    EXPECT_TRUE(stage->MonsterDataList.empty());
    mng.MonsterSpawn(3, 1, {Row(6, 201, 1)});  // the elites of type 1 appear from level 3 on
    ASSERT_EQ(stage->MonsterDataList.size(), 6u);
    for (const auto& [group, count] : PlacedPerGroup(*stage)) {
        EXPECT_EQ(group->GroupType, eSPAWN_GROUP_TYPE::CenterSpawn);
        // Two in each visited group, with six in all, also proves that three groups were used.
        EXPECT_EQ(count, 2);  // three groups share six spawns
    }
    for (const auto& data : stage->MonsterDataList) {
        // Only x and z are compared; the height may differ from the group's.
        const qv::Vec3 group = data->transform().parent()->position();
        EXPECT_NEAR(data->transform().position().x, group.x, 1e-4);
        EXPECT_NEAR(data->transform().position().z, group.z, 1e-4);
    }
}

// The nearest-monster query answers what a scan of the monster list in order answers.
UMonster* Scan(const UScene_Ingame& stage, const qv::Vec3& origin, float dist, const UMonster* except) {
    UMonster* best = nullptr;
    // Close to the largest float, so the first monster within reach is accepted.
    float bestSqr = 3.4e38f;
    for (const auto& m : stage.MonsterList) {
        if (!m || !m->IsLive() || m.get() == except) continue;
        const qv::Vec3 d = m->transform().position() - origin;
        const float s = glm::dot(d, d);
        // Two rules rest on the equal signs: of monsters equally near the later in the list wins,
        // and one exactly at dist still counts. Squared lengths are compared, which avoids the
        // root.
        if (s <= bestSqr && s <= dist * dist) {
            bestSqr = s;
            best = m.get();
        }
    }
    return best;
}

// The random positions compare the query with Scan broadly, while ties and the exact limit are too
// rare to meet by chance and are set up by hand at the end.
TEST_F(StageTest, NearestMonsterMatchesAnOrderedScanTiesIncluded) {
    LoadStage();
    stage->NormalRegion_ReadyTime = 1000;
    Step(kFrame);
    const qv::Vec3 at = stage->Player->transform().position();
    // Twelve placeholders in three rows of four, with x from -1.5 to 1.5 and z from 1.5 to 3.5
    // relative to the player. They become monsters during the wait that follows.
    for (int i = 0; i < 12; ++i)
        MakePlaceholder(100101, at + qv::Vec3(static_cast<float>(i % 4) - 1.5f, 0, 1.5f + static_cast<float>(i / 4)));
    StepSeconds(2);
    ASSERT_EQ(stage->MonsterList.size(), 12u);
    // Spread them over the map, standing still; two share a spot, so the later one must win.
    for (std::size_t i = 0; i < stage->MonsterList.size(); ++i) {
        // A monster that kept walking would leave its spot in the step below, and monsters 2 and 5
        // would no longer tie.
        stage->MonsterList[i]->StopAI();
        qv::Vec3 p(qv::Random::Range(-18.0f, 18.0f), 0, qv::Random::Range(-18.0f, 18.0f));
        // Monster 2 has its final place by now because the loop runs upwards.
        if (i == 5) p = stage->MonsterList[2]->transform().position();
        stage->MonsterList[i]->transform().SetPosition(p);
    }
    Step(kFrame);
    qv::GameObject* probe = qv::GameObject::Create("Probe");
    const UMonster* except = stage->MonsterList[3].get();
    for (int q = 0; q < 300; ++q) {
        const qv::Vec3 origin(qv::Random::Range(-20.0f, 20.0f), 0, qv::Random::Range(-20.0f, 20.0f));
        probe->transform().SetPosition(origin);
        // Reaches from 0.5 to 30 on this map cover queries that find nothing as well as those with
        // many candidates.
        const float dist = qv::Random::Range(0.5f, 30.0f);
        EXPECT_EQ(stage->FindMonster_ByDist(probe->transform(), dist), Scan(*stage, origin, dist, nullptr)) << q;
        EXPECT_EQ(stage->FindMonster_ByDist(probe->transform(), dist, except), Scan(*stage, origin, dist, except)) << q;
    }
    // Monsters 2 and 5 are both at distance zero here, so the answer must be 5, the later one.
    probe->transform().SetPosition(stage->MonsterList[2]->transform().position());
    EXPECT_EQ(stage->FindMonster_ByDist(probe->transform(), 0.1f), stage->MonsterList[5].get());
    // A monster exactly at the distance counts.
    const qv::Vec3 target = stage->MonsterList[0]->transform().position();
    probe->transform().SetPosition(target + qv::Vec3(0, 0, -0.5f));
    // Another monster may stand nearer, so the check asks only that something is found.
    EXPECT_NE(stage->FindMonster_ByDist(probe->transform(), 0.5f), nullptr);
}

// An angle of 90 reaches 45 degrees to either side of the given direction. Both positions are
// about 4.4 away, well inside the distance of 10, so the angle alone decides.
TEST_F(StageTest, AngleQueryKeepsMonstersWithinHalfTheAngle) {
    LoadStage();
    stage->NormalRegion_ReadyTime = 1000;
    Step(kFrame);
    const qv::Vec3 at = stage->Player->transform().position();
    MakePlaceholder(100101, at + qv::Vec3(0, 0, 2));
    // Gives the placeholder time to become a monster; the list would otherwise be empty.
    StepSeconds(0.5);
    ASSERT_EQ(stage->MonsterList.size(), 1u);
    UMonster* monster = stage->MonsterList[0].get();
    qv::GameObject* probe = qv::GameObject::Create("Probe");
    probe->transform().SetPosition(at);
    monster->transform().SetPosition(at + qv::Vec3(3, 0, 3.2f));  // about 43 degrees right of forward
    EXPECT_EQ(stage->FindMonster_ByDistAngle(probe->transform(), {0, 0, 1}, 10, 90), monster);
    // No frame runs between the move and the query, so the answer must come from the position just
    // set.
    monster->transform().SetPosition(at + qv::Vec3(3.2f, 0, 3));  // about 47 degrees
    EXPECT_EQ(stage->FindMonster_ByDistAngle(probe->transform(), {0, 0, 1}, 10, 90), nullptr);
}
}  // namespace
