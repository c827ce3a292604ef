#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/game/stage/StageTestKit.h"

namespace {

bool IsAttacking(const UMonster& monster) {
    const int ani = static_cast<int>(monster.GetCurAnimatorAni());
    return (ani >= 201 && ani <= 210) || ani == 601;
}

struct TelegraphCase {
    int monsterID;
    float distance;  // from the player, inside its attack range
};

class AttackTelegraphTest : public StageTest, public ::testing::WithParamInterface<TelegraphCase> {};

// The red mark on the ground comes up with the wind-up of every strike or shot and is gone once the
// blow has fallen, so the player can read and dodge what is coming.
TEST_P(AttackTelegraphTest, TheMarkShowsOnlyWhileAStrikeWindsUp) {
    LoadStage();
    stage->NormalRegion_ReadyTime = 1000;  // only the monster placed here
    Step(kFrame);
    ASSERT_TRUE(stage->Player);
    const qv::Vec3 at = stage->Player->transform().position();
    UMonsterData* data = MakePlaceholder(GetParam().monsterID, at + qv::Vec3(GetParam().distance, 0, 0));
    ASSERT_NE(data, nullptr);

    int framesShown = 0, framesShownIdle = 0, longestIdleShow = 0, idleRun = 0;
    for (int frame = 0; frame < 10 * 64; ++frame) {
        Step(kFrame);
        UMonster* monster = data->GetMonster();
        if (!monster) continue;
        qv::Transform* mark = monster->transform().Find("Model/Telegraph");
        ASSERT_NE(mark, nullptr) << "every monster carries its telegraph";
        const bool shown = mark->gameObject().activeInHierarchy();
        framesShown += shown;
        idleRun = shown && !IsAttacking(*monster) ? idleRun + 1 : 0;
        framesShownIdle += idleRun > 0;
        longestIdleShow = std::max(longestIdleShow, idleRun);
    }
    EXPECT_GT(framesShown, 10) << "the monster wound up at least one attack";
    // Only the blend out of an attack may keep it a frame or two longer.
    EXPECT_LE(longestIdleShow, 4);
    EXPECT_LT(framesShownIdle * 4, framesShown);
}

INSTANTIATE_TEST_SUITE_P(MeleeAndRanged, AttackTelegraphTest,
                         ::testing::Values(TelegraphCase{100101, 1.2f},   // slime: a lunge
                                           TelegraphCase{100103, 3.0f}),  // mushroom: a spore shot
                         [](const auto& info) {
                             return info.param.monsterID == 100101 ? std::string("Slime") : std::string("Mushroom");
                         });

}  // namespace
