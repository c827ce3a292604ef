/*
 * Runs the engine's stock state machine actions inside small graphs and checks which state each
 * graph ends up in. The table-driven test splices a case's actions into the state Run, steps a set
 * number of frames, and reads the outcome from the active state: GotA, GotB, Done, or still Run.
 * Cases with an effect beyond the transition add a check on variables, objects or the log. A
 * separate test measures how often a weighted random event picks each side.
 */
#include <gmock/gmock.h>

#include <functional>

#include "tests/engine/fsm/GraphFixture.h"

namespace qv::test {
namespace {

struct BuiltinCase {
    const char* what;
    const char* actions;  // of the state "Run", which moves on "A", "B" and FINISHED
    int frames;           // of 0.02 s
    const char* state;    // where the graph is afterwards
    // Left empty by the cases whose final state says enough; the test asks whether it is set
    // before calling it, since calling an empty std::function throws.
    std::function<void(StateMachine&, GameObject& player, const LogCapture&)> check = nullptr;
};

class BuiltinActionTest : public GraphTest, public ::testing::WithParamInterface<BuiltinCase> {};

TEST_P(BuiltinActionTest, ActionDrivesTheGraph) {
    GameObject* player = GameObject::Create("Player");
    // Together with the graph's object, which stays where it was created, this makes a 3-4-5
    // triangle, so GetDistance should store 5.
    player->transform().SetPosition({3, 0, 4});
    StateMachine* m = AddGraph(std::string(R"({"name": "Phase0", "events": ["A", "B"], "variables": [
        {"name": "Target", "type": "object"}, {"name": "Dist", "type": "float"},
        {"name": "Count", "type": "int", "value": 2}, {"name": "Flag", "type": "bool"},
        {"name": "Weight", "type": "float", "value": 2}],
        "states": [{"name": "Run", "actions": [)") +
                               GetParam().actions + R"(],
                    "transitions": {"A": "GotA", "B": "GotB", "FINISHED": "Done"}},
                   {"name": "GotA"}, {"name": "GotB"}, {"name": "Done"}]})");
    // The case's actions are pasted in as text, so this stops the test early if the graph did not
    // load.
    ASSERT_TRUE(m->asset());
    // Has to come before the first step: the graph starts with the next frame, and Run's actions
    // may read Target as soon as it is entered.
    m->variables().SetObject("Target", player);
    LogCapture log;
    StepFrames(GetParam().frames);
    EXPECT_EQ(m->activeStateName(), GetParam().state);
    if (GetParam().check) GetParam().check(*m, *player, log);
}

// Random cases are made certain by their settings: a weight of 0 rules an event out, and equal min
// and max fix the wait. A wait of 0.1 s is five frames of 0.02 s, yet the graph is still in Run
// after five and has moved on after six. Actions in a state run in list order, so SetInt is seen
// by the CompareInt after it. In the tolerance case 1.0 and 1.05 differ by 0.05, within 0.1, so
// "equal" wins over "less".
INSTANTIATE_TEST_SUITE_P(
    Cases, BuiltinActionTest,
    ::testing::Values(
        BuiltinCase{"random_event_skips_zero_weights",
                    R"({"type": "RandomEvent", "events": ["A", "B"], "weights": [0, 1]})", 1, "GotB"},
        BuiltinCase{"random_event_weight_from_a_variable",
                    R"({"type": "RandomEvent", "events": ["A", "B"], "weights": [{"var": "Weight"}, 0]})", 1, "GotA"},
        BuiltinCase{"next_frame_event_waits_a_frame", R"({"type": "NextFrameEvent", "event": "A"})", 1, "Run"},
        BuiltinCase{"next_frame_event_then_sends", R"({"type": "NextFrameEvent", "event": "A"})", 2, "GotA"},
        BuiltinCase{"random_wait_not_yet", R"({"type": "RandomWait", "min": 0.1, "max": 0.1, "finishEvent": "A"})", 5,
                    "Run"},
        BuiltinCase{"random_wait_done", R"({"type": "RandomWait", "min": 0.1, "max": 0.1, "finishEvent": "A"})", 6,
                    "GotA"},
        BuiltinCase{"set_then_compare_int_equal",
                    R"({"type": "SetInt", "variable": {"var": "Count"}, "value": 5},
                       {"type": "CompareInt", "a": {"var": "Count"}, "b": 5, "equal": "A", "less": "B"})",
                    1, "GotA"},
        BuiltinCase{"compare_int_less", R"({"type": "CompareInt", "a": {"var": "Count"}, "b": 3, "less": "B"})", 1,
                    "GotB"},
        BuiltinCase{"compare_float_within_tolerance",
                    R"({"type": "CompareFloat", "a": 1.0, "b": 1.05, "tolerance": 0.1, "equal": "A", "less": "B"})", 1,
                    "GotA"},
        BuiltinCase{"set_then_compare_bool",
                    R"({"type": "SetBool", "variable": {"var": "Flag"}, "value": true},
                       {"type": "CompareBool", "a": {"var": "Flag"}, "b": true, "equal": "A", "notEqual": "B"})",
                    1, "GotA"},
        BuiltinCase{"get_distance", R"({"type": "GetDistance", "to": {"var": "Target"}, "store": {"var": "Dist"}})", 1,
                    "Done",
                    [](StateMachine& m, GameObject&, const LogCapture&) {
                        EXPECT_FLOAT_EQ(m.variables().GetFloat("Dist"), 5.0f);
                    }},
        BuiltinCase{"activate_object", R"({"type": "ActivateObject", "object": {"var": "Target"}, "activate": false})",
                    1, "Done",
                    [](StateMachine&, GameObject& player, const LogCapture&) { EXPECT_FALSE(player.activeSelf()); }},
        BuiltinCase{
            "activate_object_reset_on_exit",
            R"({"type": "ActivateObject", "object": {"var": "Target"}, "activate": false, "resetOnExit": true})", 1,
            "Done", [](StateMachine&, GameObject& player, const LogCapture&) { EXPECT_TRUE(player.activeSelf()); }},
        BuiltinCase{"log", R"({"type": "Log", "text": "spotted", "level": "warning"})", 1, "Done",
                    [](StateMachine&, GameObject&, const LogCapture& log) {
                        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
                        // The prefix names the object, the graph and the state that logged the
                        // text.
                        EXPECT_TRUE(log.Contains("Slime/Phase0/Run: spotted"));
                    }}),
    [](const auto& info) { return std::string(info.param.what); });

// The event is sent while Roll is being entered, and the global transitions carry it to GotA or
// GotB.
TEST_F(GraphTest, RandomEventFollowsItsWeights) {
    StateMachine* m = AddGraph(R"({"name": "R", "events": ["A", "B"], "states": [
        {"name": "Roll", "actions": [{"type": "RandomEvent", "events": ["A", "B"], "weights": [1, 3]}]},
        {"name": "GotA"}, {"name": "GotB"}],
        "globalTransitions": {"A": "GotA", "B": "GotB"}})");
    Step();
    int a = 0;
    constexpr int kRolls = 4000;
    for (int i = 0; i < kRolls; ++i) {
        m->Restart();
        // The state is read straight after Restart with no frame in between, so this relies on the
        // roll and its transition finishing inside that call.
        a += m->activeStateName() == "GotA";
    }
    // Weights 1 and 3 give A a share of 1 / (1 + 3) = 0.25. Over 4000 rolls the standard deviation
    // is about 0.007, so a margin of 0.03 is more than four of them and a chance failure is rare.
    EXPECT_NEAR(a / static_cast<double>(kRolls), 0.25, 0.03);
}

}  // namespace
}  // namespace qv::test
