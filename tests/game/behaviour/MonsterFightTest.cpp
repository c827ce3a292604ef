// Headless fights: each kind of monster, on its real graphs, reaches a standing player and hurts it;
// bosses go through their phases as their health falls.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/actors/UStatBase.h"
#include "tests/game/behaviour/BehaviourTestKit.h"

namespace {

struct FightCase {
    const char* kind;
    int monsterID;
    int stageLevel;
};
// GoogleTest finds this overload by the argument's type and prints the kind in its messages in
// place of the struct's raw bytes.
void PrintTo(const FightCase& c, std::ostream* os) { *os << c.kind; }

class MonsterFightTest : public BehaviourTest, public ::testing::WithParamInterface<FightCase> {
protected:
    MonsterFightTest() { player = SpawnPlayer("Player_Nova", {0, 0, 0}); }
    float PlayerHP() const { return player->GetStat()->GetCurHP(); }
    UPlayer* player = nullptr;
};

// The fight ends at the first loss of health, so a pass shows that the monster closed in and
// landed one hit, not that it would win.
TEST_P(MonsterFightTest, ReachesAttacksAndHurtsAStandingPlayer) {
    const FightCase& c = GetParam();
    UMonster* monster = SpawnMonster(c.monsterID, c.stageLevel, {0, 0, 9});
    const float fullHP = PlayerHP();
    const float range = monster->GetTableInfo()->AttackRange;
    float closest = 1e9f;
    const bool hurt = RunUntil(
        [&] {
            // The condition doubles as a probe: RunUntil calls it before each step and once more
            // at the end, so the closest distance is sampled in every frame, including the one
            // where the player is hurt.
            closest = std::min(closest, glm::distance(monster->transform().position(), player->transform().position()));
            return PlayerHP() < fullHP;
        },
        30.0);
    EXPECT_TRUE(hurt) << c.kind << " never hurt the player";
    EXPECT_LE(closest, range + 0.5f) << c.kind << " never came within its attack range";
    EXPECT_TRUE(monster->IsLive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonsterFightTest,
                         ::testing::Values(FightCase{"chaser", 100101, 1}, FightCase{"fast chaser", 100102, 1},
                                           FightCase{"charger", 100104, 5}, FightCase{"shooter", 100103, 1},
                                           FightCase{"lobbing shooter", 100107, 9},
                                           FightCase{"elite caster", 100202, 5}, FightCase{"elite charger", 100201, 3},
                                           FightCase{"mini boss", 100301, 8}, FightCase{"final boss", 110101, 1},
                                           FightCase{"final boss 2", 110102, 1}),
                         [](const ::testing::TestParamInfo<FightCase>& info) {
                             std::string name = info.param.kind;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "fast chaser" becomes "fast_chaser".
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// A suite of its own, so that the bosses get their own parameters while the player and PlayerHP
// are inherited. The tests of the base suite are not repeated for it.
class BossPhaseTest : public MonsterFightTest {};

TEST_P(BossPhaseTest, GoesThroughEveryPhaseAsItsHealthFalls) {
    const FightCase& c = GetParam();
    UMonster* boss = SpawnMonster(c.monsterID, c.stageLevel, {0, 0, 8});
    // The first phase starts with a step, so the check below would come too early without it.
    Step();
    ASSERT_EQ(boss->GetCurFSMType(), eFSM_TYPE::Phase_0);
    const bool finalBoss = boss->GetMonsterType() == eMONSTER_TYPE::FinalBoss;
    // The health fractions to set, highest first, each with the phase it has to bring. A final
    // boss has three such changes, another boss one.
    const std::vector<std::pair<float, eFSM_TYPE>> steps =
        finalBoss ? std::vector<std::pair<float, eFSM_TYPE>>{{0.7f, eFSM_TYPE::Phase_1},
                                                             {0.45f, eFSM_TYPE::Phase_2},
                                                             {0.2f, eFSM_TYPE::Phase_3}}
                  : std::vector<std::pair<float, eFSM_TYPE>>{{0.45f, eFSM_TYPE::Phase_1}};
    // Above the threshold nothing changes.
    // The player is kept standing: this is about the boss, and its attacks are real.
    auto keepPlayerUp = [&] { player->GetStat()->SetHPRate(1); };
    boss->GetStat()->SetHPRate(finalBoss ? 0.8f : 0.55f);
    // The condition is always false, so the full 8 s pass and the result is of no interest. It is
    // there to refill the player's health in each frame.
    RunUntil(
        [&] {
            keepPlayerUp();
            return false;
        },
        8.0);
    EXPECT_EQ(boss->GetCurFSMType(), eFSM_TYPE::Phase_0);
    for (const auto& [rate, phase] : steps) {
        // The rate is set once per phase and the wait ends as soon as that phase is active, so the
        // next drop comes right at the start of a phase.
        boss->GetStat()->SetHPRate(rate);
        EXPECT_TRUE(RunUntil(
            [&] {
                keepPlayerUp();
                return boss->GetCurFSMType() == phase;
            },
            15.0))
            << c.kind << " did not reach phase " << static_cast<int>(phase) << " at " << rate;
    }
    // The last phase keeps attacking.
    EXPECT_TRUE(RunUntil(
        [&] {
            keepPlayerUp();
            // A prefix test: rfind with position 0 can match only at the start, so any state whose
            // name begins with "Attack" counts.
            return boss->GetCurFSM()->activeStateName().rfind("Attack", 0) == 0;
        },
        15.0));
    // The attack seen above could also have come after a fall back to an earlier phase; this rules
    // that out.
    EXPECT_EQ(boss->GetCurFSMType(), steps.back().second);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossPhaseTest,
                         ::testing::Values(FightCase{"StoneGolem", 100301, 8}, FightCase{"HiveQueen", 100302, 12},
                                           FightCase{"VoidTitan", 110101, 1}, FightCase{"EmberWyrm", 110102, 1}),
                         [](const ::testing::TestParamInfo<FightCase>& info) { return std::string(info.param.kind); });

// A plain test on a parameterised fixture, so it must not call GetParam, which has no value here.
TEST_F(MonsterFightTest, AnItemBoxWaitsWhereItStandsAndNeverAttacks) {
    UMonster* box = SpawnMonster(190101, 1, {0, 0, 2});
    const qv::Vec3 at = box->transform().position();
    const float fullHP = PlayerHP();
    StepFrames(500);
    EXPECT_EQ(box->GetCurFSMType(), eFSM_TYPE::Phase_0);
    EXPECT_LT(glm::distance(box->transform().position(), at), 1e-3f);
    // Exact equality is meant: the player's health must not have been touched at all.
    EXPECT_EQ(PlayerHP(), fullHP);
}

}  // namespace
