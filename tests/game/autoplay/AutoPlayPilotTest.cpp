/*
 * Checks that the automatic player's steering depends on whether nearby monsters can act. The same
 * crowd is judged twice, awake and then frozen, and only the stick differs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/UStatBase.h"
#include "game/autoplay/FAutoPlayPilot.h"
#include "tests/game/abilities/AbilityTestKit.h"

namespace {

constexpr int kSlime = 100101;
constexpr int kFrozenBuff = 2002;  // the ice shot's debuff

class AutoPlayPilotTest : public AbilityStageTest {
protected:
    // Three slimes within a metre of the player: a crowd the bot steps away from.
    void SurroundPlayer() {
        // Each offset is 1 m long (0.64 + 0.36 = 1) and they surround the player, so no side is
        // clearly free.
        const qv::Vec3 at = player->transform().position();
        for (const qv::Vec3& offset : {qv::Vec3{0, 0, 1}, qv::Vec3{0.8f, 0, -0.6f}, qv::Vec3{-0.8f, 0, -0.6f}})
            crowd.push_back(SpawnMonster(kSlime, at + offset));
        StepFrames(1);
    }
    std::vector<UMonster*> crowd;
};

TEST_F(AutoPlayPilotTest, StepsAwayFromACrowdButStandsAndShootsAtAFrozenOne) {
    ASSERT_NE(player, nullptr);
    SurroundPlayer();
    FAutoPlayPilot awake;
    EXPECT_NE(awake.Think(*stage, *player, 0.1f).Stick, qv::Vec2(0, 0)) << "a live crowd is stepped away from";

    for (UMonster* monster : crowd) monster->AddBuff(kFrozenBuff, player);
    // Confirms the freeze before the second decision, which would otherwise prove nothing.
    for (UMonster* monster : crowd) ASSERT_TRUE(monster->GetStat()->IsIce());
    // A new pilot, so nothing remembered from the first decision can influence this one.
    FAutoPlayPilot frozen;
    EXPECT_EQ(frozen.Think(*stage, *player, 0.1f).Stick, qv::Vec2(0, 0))
        << "frozen monsters can neither bite nor shoot";
}

}  // namespace
