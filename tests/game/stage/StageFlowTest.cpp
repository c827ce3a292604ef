#include <gtest/gtest.h>

#include "game/actors/UPlayer.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/game/stage/StageTestKit.h"

namespace {
using enum eGAME_STATE;

TEST_F(StageTest, Smoke) {
    LoadStage();
    Step(kFrame);
    ASSERT_TRUE(stage->Player);
    EXPECT_EQ(stage->GetGameState(), Ready_NormalRegion);
    EXPECT_TRUE(StepUntil(Playing_NormalRegion, 3));
    for (auto& [s, f] : changes) printf("%s %llu\n", EnumName(s).c_str(), (unsigned long long)f);
    printf("placeholders %zu monsters %zu\n", stage->MonsterDataList.size(), stage->MonsterList.size());
    StepSeconds(5);
    printf("placeholders %zu monsters %zu\n", stage->MonsterDataList.size(), stage->MonsterList.size());
}
}  // namespace
