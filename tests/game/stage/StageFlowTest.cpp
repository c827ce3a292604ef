#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UMonsterDataAppoint.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UPlayerDoubleTeam.h"
#include "game/frame/USoundManager.h"
#include "game/frame/UProjectMng.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"
#include "tests/game/stage/StageTestKit.h"

namespace {
using enum eGAME_STATE;

// Placeholders one stage level's wave makes, from the spawn table.
int WaveSize(int level) {
    int count = 0;
    for (const auto& [type, rows] : *UTableManager::Inst()->SpawnGroup.GetData(level))
        for (const FTable_SpawnGroup::INFO& row : rows)
            for (const FTable_SpawnGroup::MONSTER_GROUP& g : row.MonsterGroupArray)
                count += row.SpawnCount * g.MonsterCount;
    return count;
}

TEST_F(StageTest, StatesRunReadyLevelsAndBossSwitchToTheFrame) {
    LoadStage();
    std::vector<std::uint64_t> alarmFrames;
    float lastAlarm = stage->CurAlarmCount;
    for (int i = 0; i < 5400 && stage->GetGameState() != Playing_BossRegion; ++i) {
        Step(kFrame);
        if (stage->CurAlarmCount != lastAlarm && stage->GetGameState() == Playing_NormalRegion &&
            stage->CurAlarmCount < 3)
            alarmFrames.push_back(qv::Time::frameCount());
        lastAlarm = stage->CurAlarmCount;
    }
    ASSERT_FALSE(changes.empty());
    const std::uint64_t f0 = changes.front().second;
    std::vector<std::pair<eGAME_STATE, std::uint64_t>> offsets;
    for (auto& [state, frame] : changes) offsets.emplace_back(state, frame - f0);
    // Ready 2 s (128 frames), level 1 for 40 s (2560 frames), the last level for 40 s, the switch
    // four frames after its (absent) fade.
    const std::vector<std::pair<eGAME_STATE, std::uint64_t>> expected = {
        {Ready_NormalRegion, 0},   {Playing_NormalRegion, 127},
        {Next_NormalRegion, 2687}, {Playing_NormalRegion_LastStage, 2687},
        {Next_BossRegion, 5247},   {Playing_BossRegion, 5251},
    };
    EXPECT_EQ(offsets, expected);
    // The alarm at 3, 2 and 1 seconds left of level 1, none in the last level.
    const std::vector<std::uint64_t> alarms = {f0 + 127 + 37 * 64, f0 + 127 + 38 * 64, f0 + 127 + 39 * 64};
    EXPECT_EQ(alarmFrames, alarms);
    EXPECT_EQ(screens.calls.front(), "OnStartGame");
}

TEST_F(StageTest, EachLevelEntrySpawnsAWaveOnTopOfTheSurvivors) {
    LoadStage();
    ASSERT_TRUE(StepUntil(Playing_NormalRegion, 3));
    const std::size_t level1 = stage->MonsterDataList.size();
    EXPECT_EQ(static_cast<int>(level1), WaveSize(1));
    int survivors = 0;
    for (const auto& data : stage->MonsterDataList)
        if (data->GetTableInfo()->ChangedLevelAction == eCHANGED_LEVEL_ACTION::LevelUp) ++survivors;
    ASSERT_TRUE(StepUntil(Playing_NormalRegion_LastStage, 41));
    EXPECT_EQ(stage->CurSpawnLevel, 2);
    EXPECT_EQ(static_cast<int>(stage->MonsterDataList.size()), survivors + WaveSize(2));
    // Survivors now carry their level-2 rows.
    for (const auto& data : stage->MonsterDataList) EXPECT_EQ(data->GetTableInfo()->StageLevel, 2);
}

TEST_F(StageTest, TimersStandStillWhileThePlayerLiesDead) {
    LoadStage();
    ASSERT_TRUE(StepUntil(Playing_NormalRegion, 3));
    StepSeconds(30);
    const float remain = stage->RemainStateTime;
    const float played = run->PlayScaledTime;
    EXPECT_NEAR(remain, 10, 0.02);
    Kill(*stage->Player);
    StepSeconds(20);
    EXPECT_EQ(stage->RemainStateTime, remain);
    EXPECT_EQ(run->PlayScaledTime, played);
    EXPECT_EQ(stage->GetGameState(), Playing_NormalRegion);
    EXPECT_EQ(screens.calls.back(), "Continue");
    stage->Player->OnRevive(true);
    StepSeconds(1);
    EXPECT_NEAR(stage->RemainStateTime, remain - 1, 0.02);
}

TEST_F(StageTest, ModelsLoadOnePerTenthOfASecondUnderTheCap) {
    LoadStage();
    stage->NormalRegion_ReadyTime = 1000;  // no wave: only the placeholders made here
    Step(kFrame);
    const qv::Vec3 at = stage->Player->transform().position();
    for (int i = 0; i < 25; ++i)
        MakePlaceholder(100101,
                        at + qv::Vec3(0.1f * static_cast<float>(i % 5), 0, 2 + 0.1f * static_cast<float>(i / 5)));
    UMonsterData* box = MakePlaceholder(190101, at + qv::Vec3(-2, 0, 0));
    std::vector<std::uint64_t> loadFrames;
    std::size_t loaded = 0;
    for (int i = 0; i < 64 * 5; ++i) {
        Step(kFrame);
        const std::size_t now = stage->MonsterList.size() + stage->ItemBoxList.size();
        if (now != loaded) loadFrames.push_back(qv::Time::frameCount());
        EXPECT_LE(now, loaded + 1);
        loaded = now;
        EXPECT_LE(stage->MonsterList.size() + stage->LoadModelQueue.size(),
                  20u + 1u);  // the item box may queue past the cap
    }
    EXPECT_EQ(stage->MonsterList.size(), 20u);
    EXPECT_EQ(stage->ItemBoxList.size(), 1u);
    EXPECT_EQ(box->SpawnState, UMonsterData::eSPAWN_STATE::LoadedModel);
    EXPECT_EQ(UScene_Ingame::WaitLoadModelList().size(), 5u);
    for (std::size_t i = 1; i < loadFrames.size(); ++i)
        EXPECT_GE(loadFrames[i] - loadFrames[i - 1], 7u) << i;  // 0.1 s is 6.4 frames

    // One monster dies: the first waiting placeholder to check again takes its place.
    Kill(*stage->MonsterList.front());
    StepSeconds(1);
    EXPECT_EQ(stage->MonsterList.size(), 20u);
    EXPECT_EQ(UScene_Ingame::WaitLoadModelList().size(), 4u);
}

TEST_F(StageTest, BossSwitchClearsTheNormalRegionAndTheBossDeathClearsTheStage) {
    LoadStage();
    stage->NormalRegion_StageTime = 1;
    ASSERT_TRUE(StepUntil(Playing_BossRegion, 10));
    EXPECT_TRUE(stage->MonsterDataList.empty());
    EXPECT_FALSE(stage->MapRegion_Root->activeSelf());
    EXPECT_TRUE(stage->BossRegion_Root->activeSelf());
    const qv::Vec3 target = stage->BossRegion_PlayerPos->transform().position();
    EXPECT_NEAR(glm::distance(stage->Player->transform().position() * qv::Vec3(1, 0, 1), target * qv::Vec3(1, 0, 1)), 0,
                0.05);
    StepSeconds(0.2);
    ASSERT_EQ(stage->MonsterList.size(), 1u);
    UMonster* boss = stage->MonsterList.front().get();
    EXPECT_EQ(boss->GetMonsterType(), eMONSTER_TYPE::FinalBoss);
    // Every monster left alive in the normal region grows the boss, up to the cap.
    const int remain = std::min(run->GetLiveMonsterCount(), stage->BossRegion_BossData->MaxRemainMonsterCount);
    EXPECT_NE(std::find(screens.calls.begin(), screens.calls.end(), "BossAppear:" + std::to_string(remain)),
              screens.calls.end());

    StepSeconds(2);
    const float fightTime = stage->RemainStateTime;
    EXPECT_NEAR(fightTime, 2.2, 0.05);  // the boss fight counts up
    Kill(*boss);
    Step(kFrame);
    EXPECT_FLOAT_EQ(UProjectMng::TimeScales().TimeScale_Event, 0.4f);  // the whole game slows while the boss dies
    ASSERT_TRUE(StepUntil(End_Clear, 20));
    EXPECT_FLOAT_EQ(UProjectMng::TimeScales().TimeScale_Event, 1.0f);
    const std::uint64_t clearFrame = qv::Time::frameCount();
    ASSERT_TRUE(StepUntil(Result, 5));
    EXPECT_EQ(qv::Time::frameCount() - clearFrame, 3u * 64u);
    EXPECT_EQ(screens.calls.back(), "Result:clear");
}
// The first stage of a launch bakes the navigation with the boss region still off unless the stage
// asks for it while every region is on: the boss then stood where it spawned for the whole fight.
TEST_F(StageTest, TheBossOfTheFirstStageOfALaunchWalksTowardThePlayer) {
    qv::LogCapture log;
    LoadStage();
    stage->NormalRegion_StageTime = 1;
    // A monster walks the normal region before the boss region is ever switched on.
    Step(kFrame);
    MakePlaceholder(100101, stage->Player->transform().position() + qv::Vec3(0, 0, 2));
    for (int i = 0; i < 60 && stage->MonsterList.empty(); ++i) Step(kFrame);
    ASSERT_FALSE(stage->MonsterList.empty());
    ASSERT_TRUE(StepUntil(Playing_BossRegion, 10));
    StepSeconds(0.2);
    ASSERT_EQ(stage->MonsterList.size(), 1u);
    const UMonster* boss = stage->MonsterList.front().get();
    // Out of the boss's reach, so it has to walk.
    stage->Player->transform().SetPosition(stage->Player->transform().position() + qv::Vec3(0, 0, -8));
    Step(kFrame);
    auto apart = [&] { return glm::distance(boss->transform().position(), stage->Player->transform().position()); };
    const float before = apart();
    StepSeconds(4);
    EXPECT_LT(apart(), before - 1) << "the boss walks toward a player standing still";
    EXPECT_FALSE(log.Contains("not near the navigation mesh"));
}

// The first character's skill calls the clone: it stands at her side for the time of the skill's buff,
// to the sound of its coming, and goes with the buff.
TEST_F(StageTest, NovasSkillCallsACloneForTheTimeOfItsBuff) {
    LoadStage();
    ASSERT_TRUE(StepUntil(Playing_NormalRegion, 5));
    UPlayer* player = stage->Player.get();
    auto clones = [&] { return player->gameObject().GetComponentsInChildren<UPlayerDoubleTeam>(); };
    EXPECT_TRUE(clones().empty());
    player->OnSkill_Down();
    Step(kFrame);
    player->OnSkill_Up();
    StepSeconds(0.5);
    ASSERT_EQ(clones().size(), 1u);
    EXPECT_NEAR(glm::distance(clones().front()->transform().position(), player->transform().position()), 1.25, 0.1);
    const std::vector<qv::Ref<qv::AudioSource>>& playing = USoundManager::Inst()->SourcePlayList;
    EXPECT_TRUE(std::any_of(playing.begin(), playing.end(),
                            [](const auto& s) { return s && s->clip && s->clip->name() == "SFX_Skill_Clone"; }));
    StepSeconds(5);
    EXPECT_EQ(clones().size(), 1u);
    StepSeconds(1);
    EXPECT_TRUE(clones().empty());
}

// Found by the soak run: a monster whose death ended in the frame the boss switch cleared the normal region
// went on to end its placeholder, which the stage had already let go (a report on every such death).
TEST_F(StageTest, AMonsterDyingAsTheNormalRegionIsClearedLeavesItsPlaceholderToTheClear) {
    LoadStage();
    stage->NormalRegion_ReadyTime = 1000;  // no wave: only the placeholder made here
    Step(kFrame);
    MakePlaceholder(100101, stage->Player->transform().position() + qv::Vec3(0, 0, 2));
    for (int i = 0; i < 60 && stage->MonsterList.empty(); ++i) Step(kFrame);
    ASSERT_FALSE(stage->MonsterList.empty()) << "a model near the player";
    UMonster* monster = stage->MonsterList.front().get();
    UMonsterData* placeholder = monster->LinkData.get();
    ASSERT_NE(placeholder, nullptr);
    // What the clear does to the placeholder, then the rest of the death in the same frame.
    qv::GameObject::Destroy(&placeholder->gameObject());
    std::erase_if(stage->MonsterDataList, [&](const qv::Ref<UMonsterData>& d) { return d.get() == placeholder; });
    monster->bPlayDieAnimation = false;
    qv::LogCapture log;
    Kill(*monster);
    Step(kFrame);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
