// The game's behaviour-graph actions on a real monster and player.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/actors/UStatBase.h"
#include "tests/game/behaviour/BehaviourTestKit.h"

namespace {

class StateActionTest : public BehaviourTest {
protected:
    StateActionTest() {
        player = SpawnPlayer("Player_Nova", {0, 0, 0});
        // Due north of the player, so the direction from the monster to the player is -z.
        monster = SpawnMonster(100101, 1, {0, 0, 6});
    }
    UPlayer* player = nullptr;
    UMonster* monster = nullptr;
};

// A graph of one deciding state whose events lead to named states that stay.
std::string BranchGraph(const std::string& action, const std::string& variables = "") {
    // The variables text is pasted straight after the first entry, so it must begin with a comma.
    // The action text may hold several actions separated by commas. GotA and GotB each lead on to
    // Both when the other event arrives, which makes a second event visible. The waits of 100 s
    // outlast the tests.
    return R"({"name": "Test", "variables": [{"name": "Target", "type": "object"})" + variables +
           R"(], "events": ["A", "B", "In", "Out", "Done"], "start": "Decide", "states": [
      {"name": "Decide", "actions": [)" +
           action + R"(], "transitions": {"A": "GotA", "B": "GotB", "In": "GotIn", "Out": "GotOut", "Done": "GotDone"}},
      {"name": "GotA", "actions": [{"type": "Wait", "time": 100}], "transitions": {"B": "Both"}},
      {"name": "GotB", "actions": [{"type": "Wait", "time": 100}], "transitions": {"A": "Both"}},
      {"name": "GotIn", "actions": [{"type": "Wait", "time": 100}]},
      {"name": "GotOut", "actions": [{"type": "Wait", "time": 100}]},
      {"name": "GotDone", "actions": [{"type": "Wait", "time": 100}]},
      {"name": "Both", "actions": [{"type": "Wait", "time": 100}]}]})";
}

TEST_F(StateActionTest, WeightedBranchOneToThreeSendsExactlyOneEventByWeight) {
    // A fixed seed makes the draws, and so the counts below, the same in every run.
    qv::Random::Seed(4242);
    qv::GameObject* holder = qv::GameObject::Create("Brancher");
    auto* graph = holder->AddComponent<qv::StateMachine>();
    ASSERT_TRUE(
        graph->SetGraphText(BranchGraph(R"({"type": "PM_SwitchRandomInt", "Rate": [1, 3], "SendEvent": ["A", "B"]})")));
    Step();
    int first = 0, second = 0;
    constexpr int kDraws = 800;
    for (int i = 0; i < kDraws; ++i) {
        graph->Restart();
        Step();
        const std::string state = graph->activeStateName();
        // Both would mean that two events were sent, Decide that none was.
        ASSERT_NE(state, "Both");
        ASSERT_NE(state, "Decide");
        (state == "GotA" ? first : second) += 1;
    }
    // Weights 1 and 3 give a quarter of 800, so 200, and 600 for the other. The standard deviation
    // is about 12, so 40 is more than three of them.
    EXPECT_NEAR(first, kDraws / 4, 40);
    EXPECT_NEAR(second, kDraws * 3 / 4, 40);
}

struct DistanceCase {
    float distance;
    const char* expected;
};
class DistanceTest : public StateActionTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceTest, AtTheCheckDistanceIsInAndBeyondIsOut) {
    qv::StateMachine* graph = GraphOnQuietMonster(
        *monster,
        BranchGraph(
            R"({"type": "PM_IsInDistance", "Target": {"var": "Target"}, "CheckDist": 3, "InEvent": "In", "OutEvent": "Out"})"));
    ASSERT_TRUE(graph);
    qv::GameObject* target = qv::GameObject::Create("Mark");
    // Measured from where the monster is now, because GraphOnQuietMonster has already stepped a
    // frame in which it could move.
    target->transform().SetPosition(monster->transform().position() + qv::Vec3(0, 0, GetParam().distance));
    graph->variables().SetObject("Target", target);
    // The target is stored first, so that Decide is entered again with it in place.
    graph->Restart();
    Step();
    EXPECT_EQ(graph->activeStateName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceTest,
                         ::testing::Values(DistanceCase{2.9f, "GotIn"}, DistanceCase{3.0f, "GotIn"},
                                           DistanceCase{3.1f, "GotOut"}));

TEST_F(StateActionTest, EndOfClipWaitsForTheNewClipAskedForInTheSameFrame) {
    StepFrames(75);  // the idle clip has looped past its end
    ASSERT_TRUE(monster->IsEndAnimation());
    // Both actions sit in one state, so the end check starts while the finished idle clip may
    // still be the current one. Taking that clip's end for the new one's would send Done almost at
    // once.
    qv::StateMachine* graph = GraphOnQuietMonster(
        *monster, BranchGraph(R"({"type": "PM_SetAni", "AniID": 201}, {"type": "PM_IsEndAni", "_Event": "Done"})"));
    ASSERT_TRUE(graph);
    double waited = 0;
    // The cap of 3 s keeps the loop finite if Done never comes.
    while (graph->activeStateName() != "GotDone" && waited < 3) {
        Step(0.01);
        waited += 0.01;
    }
    EXPECT_EQ(graph->activeStateName(), "GotDone");
    EXPECT_GE(waited, 0.15);
    EXPECT_EQ(monster->GetCurAnimatorAni(), eANI::Atk1);
    // The attack clip (0.875 s) ends at 98 %, not the idle clip that had already ended.
    EXPECT_GT(waited, 0.8);
    EXPECT_LT(waited, 0.95);
}

TEST_F(StateActionTest, AgentArrivalFiresAtTheStoppingDistancePlusTheRemainder) {
    qv::StateMachine* graph = GraphOnQuietMonster(
        *monster, BranchGraph(R"({"type": "PM_IsAgentArriveDistance", "RemainDistance": 1, "_Event": "Done"})"));
    ASSERT_TRUE(graph);
    qv::NavMeshAgent* agent = monster->GetNavMeshAgent();
    agent->stoppingDistance = 1.5f;
    monster->SetMonster_MoveSpeedRate(1);
    ASSERT_TRUE(agent->SetDestination(monster->transform().position() + qv::Vec3(8, 0, 0)));
    // Restarted once the agent has its destination and stopping distance, so the action measures
    // this path and not the state before it.
    graph->Restart();
    float before = agent->remainingDistance();
    float atFire = before;
    for (int frame = 0; frame < 500 && graph->activeStateName() != "GotDone"; ++frame) {
        // Taken on both sides of the step, so that at the end the two values enclose the moment of
        // firing.
        before = agent->remainingDistance();
        Step(0.02);
        atFire = agent->remainingDistance();
    }
    ASSERT_EQ(graph->activeStateName(), "GotDone");
    // The limit is the stopping distance of 1.5 plus the remainder of 1. After the firing step the
    // agent must be within 2.5 m; before it, it may be at most 0.2 m inside, so a late event fails
    // too.
    EXPECT_LE(atFire, 2.5f + 1e-3f);
    EXPECT_GT(before, 2.5f - 0.2f);
}

TEST_F(StateActionTest, MovedDistanceCountsTheAgentSpeedOverTheCharactersTime) {
    qv::StateMachine* graph = GraphOnQuietMonster(
        *monster, BranchGraph(R"({"type": "PM_IsAgentArriveDistance", "MovedDistance": 2, "_Event": "Done"})"));
    ASSERT_TRUE(graph);
    qv::NavMeshAgent* agent = monster->GetNavMeshAgent();
    const float speed = agent->speed;
    // The expected time below divides by the speed.
    ASSERT_GT(speed, 0);
    graph->Restart();
    double waited = 0;
    while (graph->activeStateName() != "GotDone" && waited < 10) {
        Step(0.02);
        waited += 0.02;
    }
    // This test gives the agent no destination, so the time follows from its speed alone: at a
    // speed of 4, a distance of 2 would take 0.5 s.
    EXPECT_NEAR(waited, 2.0 / speed, 0.05);
}

struct StatCase {
    int statTarget;
    int statType;
    // JSON text that is pasted into the action, which is how a case can pass null as well as a
    // number.
    const char* delta;
    // For statType 0 this is only the amount on top of the monster's maximum health, which the
    // test reads at run time.
    float expected;  // player at 80 %, monster at full health
};
class GetStatTest : public StateActionTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(GetStatTest, StoresTheValueWithItsDelta) {
    const StatCase& c = GetParam();
    const std::string action = R"({"type": "PM_GetStat", "StatTarget": )" + std::to_string(c.statTarget) +
                               R"(, "StatType": )" + std::to_string(c.statType) +
                               R"(, "SaveValue": {"var": "Out"}, "DeltaValue": )" + c.delta + "}";
    // Out starts at -99, a value that no case expects, so an action that stores nothing fails.
    qv::StateMachine* graph =
        GraphOnQuietMonster(*monster, BranchGraph(action, R"(, {"name": "Out", "type": "float", "value": -99})"));
    ASSERT_TRUE(graph);
    // Set before the restart, so the action reads the lowered health: 0.8 with a delta of -0.5
    // gives 0.3.
    player->GetStat()->SetHPRate(0.8f);
    graph->Restart();
    Step();
    const float maxHP = monster->GetStat()->GetMaxHP();
    const float expected = c.statType == 0 ? maxHP + c.expected : c.expected;
    EXPECT_NEAR(graph->variables().GetFloat("Out"), expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetStatTest,
                         ::testing::Values(StatCase{1, 2, "-0.5", 0.3f},   // target's health fraction minus a half
                                           StatCase{1, 2, "null", 0.8f},   // no delta
                                           StatCase{0, 2, "0.25", 1.25f},  // own fraction plus a quarter
                                           StatCase{0, 0, "10", 10.0f}));  // own maximum plus ten

TEST_F(StateActionTest, PercentRollFollowsTheRateAtItsEnds) {
    // At 0 and 1 the outcome does not depend on the number drawn, so no seed is needed.
    for (const auto& [rate, expected] : {std::pair{0.0f, "GotB"}, std::pair{1.0f, "GotA"}}) {
        qv::GameObject* holder = qv::GameObject::Create("Roller");
        auto* graph = holder->AddComponent<qv::StateMachine>();
        ASSERT_TRUE(graph->SetGraphText(BranchGraph(R"({"type": "PM_IsInPercentage", "Rate": )" + std::to_string(rate) +
                                                    R"(, "TrueEvent": "A", "FalseEvent": "B"})")));
        Step();
        EXPECT_EQ(graph->activeStateName(), expected) << rate;
    }
}

TEST_F(StateActionTest, DirectionDestinationGoesTowardsAwayOrSideways) {
    // The player is south of the monster, so 0 degrees is -z and 180 is +z. A quarter turn
    // clockwise from south, seen from above, is west, or -x.
    for (const auto& [angle, dir] : {std::pair{0.0f, qv::Vec3(0, 0, -1)}, std::pair{180.0f, qv::Vec3(0, 0, 1)},
                                     std::pair{90.0f, qv::Vec3(-1, 0, 0)}}) {
        qv::StateMachine* graph = GraphOnQuietMonster(
            *monster,
            BranchGraph(
                R"({"type": "PM_SetAgentDestinationAsDirection", "Target": {"var": "Target"}, "DirectionAngle": )" +
                std::to_string(angle) + R"(, "MoveDistance": 2})"));
        ASSERT_TRUE(graph);
        graph->variables().SetObject("Target", &player->gameObject());
        qv::NavMeshAgent* agent = monster->GetNavMeshAgent();
        const qv::Vec3 from = monster->transform().position();
        graph->Restart();
        // The destination lies farther out by the stopping distance, because the agent halts that
        // much short of it. With 1.5 it would be 3.5 m away for a walk of 2 m. No step comes
        // before the check, so the action must set it on entering the state.
        const qv::Vec3 expected = from + dir * (2 + agent->stoppingDistance);
        EXPECT_NEAR(agent->destination().x, expected.x, 0.05f) << angle;
        EXPECT_NEAR(agent->destination().z, expected.z, 0.05f) << angle;
        // The graph is removed, and a frame stepped, before the next angle adds another one to the
        // same monster.
        qv::GameObject::Destroy(graph);
        Step();
    }
}

TEST_F(StateActionTest, AHitBeforeTheFirstPhaseReturnsToTheFirstPhase) {
    monster->SetActiveFSM(eFSM_TYPE::Hit);  // hit before any phase ran: "OldFSM" learns None
    Step();
    ASSERT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Hit);
    // Read while Hit is still active, because GetCurFSM gives the graph that is running now.
    EXPECT_EQ(monster->GetCurFSM()->variables().GetInt("OldFSM"), -1);
    StepFrames(60);
    // With -1 stored there is no earlier phase to go back to, so the hit has to end in Phase_0.
    EXPECT_EQ(monster->GetCurFSMType(), eFSM_TYPE::Phase_0);
}

}  // namespace
