/*
 * Feeds broken state machine graphs to the loader and checks what it reports. The parameterized
 * test wraps the "states" array of one case in an otherwise valid graph, steps a frame, then
 * checks that the machine does not run, holds no asset, and logs an error that begins with the
 * file name and contains the expected fragment. Two further tests cover mistakes outside the
 * "states" array and a graph path that leads to no file. In each test the log capture is created
 * before the graph is loaded, so that messages from loading are caught too.
 */
#include <gmock/gmock.h>

#include "tests/engine/fsm/GraphFixture.h"

namespace qv::test {
namespace {

struct BrokenCase {
    const char* what;
    const char* states;    // the "states" array
    const char* expected;  // a fragment of the error
};

class GraphValidationTest : public GraphTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(GraphValidationTest, BrokenGraphIsReportedWithFileAndStateAndDoesNotStart) {
    // Must exist before AddGraph(): a graph can be rejected while it is being added, and an error
    // logged before the capture would be missed.
    LogCapture log;
    // The cases lean on these declarations: "Go" is the only declared event, "Range" is a float
    // and "Count" an int. Renaming or retyping one of them changes which error a case produces.
    const std::string json = std::string(R"({"name": "Phase0", "events": ["Go"],
        "variables": [{"name": "Range", "type": "float", "value": 2}, {"name": "Count", "type": "int"},
                      {"name": "Target", "type": "object"}],
        "states": )") + GetParam().states +
                             "}";
    StateMachine* m = AddGraph(json);
    Step();
    EXPECT_FALSE(m->isRunning());
    EXPECT_EQ(m->asset(), nullptr);
    const std::vector<std::string> errors = log.Errors();
    // An ASSERT, because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), ::testing::StartsWith("test.json: "));
    // Only the first error is looked at, so a case must not contain an earlier mistake that would
    // be reported ahead of the one it is about.
    EXPECT_THAT(errors.front(), ::testing::HasSubstr(GetParam().expected));
}

// The `what` text becomes part of the test name, so it must be unique and use only letters, digits
// and underscores. Action numbers in the expected messages count from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphValidationTest,
    ::testing::Values(
        BrokenCase{"unknown_action", R"([{"name": "Idle", "actions": [{"type": "Fly"}]}])",
                   R"(state "Idle", action 1 (Fly): unknown action type "Fly")"},
        BrokenCase{"transition_to_missing_state", R"([{"name": "Idle", "transitions": {"Go": "Chase"}}])",
                   R"(state "Idle": transition on "Go" to missing state "Chase")"},
        BrokenCase{"transition_on_undeclared_event", R"([{"name": "Idle", "transitions": {"Jump": "Idle"}}])",
                   R"(state "Idle": transition on undeclared event "Jump")"},
        BrokenCase{"missing_variable", R"([{"name": "Idle", "actions": [{"type": "Wait", "time": {"var": "Delay"}}]}])",
                   R"(state "Idle", action 1 (Wait): setting "time": no variable "Delay")"},
        BrokenCase{"wrongly_typed_variable",
                   R"([{"name": "Idle", "actions": [{"type": "Wait", "time": {"var": "Count"}}]}])",
                   R"(setting "time": variable "Count" has type integer, not float)"},
        BrokenCase{"owner_must_be_an_object",
                   R"([{"name": "Idle", "actions": [{"type": "GetDistance", "from": {"var": "Range"}}]}])",
                   R"(setting "from": variable "Range" has type float, not object)"},
        BrokenCase{"output_needs_a_variable", R"([{"name": "Idle", "actions": [{"type": "GetDistance", "store": 3}]}])",
                   R"(setting "store": expected a variable reference)"},
        BrokenCase{"undeclared_event_setting",
                   R"([{"name": "Idle", "actions": [{"type": "Wait", "finishEvent": "Rang"}]}])",
                   R"(setting "finishEvent": event "Rang" is not declared)"},
        BrokenCase{"unknown_setting", R"([{"name": "Idle", "actions": [{"type": "Wait", "tiem": 1}]}])",
                   R"(action 1 (Wait): unknown setting "tiem")"},
        BrokenCase{"constant_of_wrong_kind", R"([{"name": "Idle", "actions": [{"type": "Wait", "time": "1"}]}])",
                   R"(setting "time": expected a number, found "1")"},
        BrokenCase{"settings_that_disagree",
                   R"([{"name": "Idle", "actions": [{"type": "RandomEvent", "events": ["Go"], "weights": [1, 2]}]}])",
                   R"("weights" needs one entry per event)"},
        BrokenCase{"duplicate_state", R"([{"name": "Idle"}, {"name": "Idle"}])", R"(state "Idle": declared twice)"},
        BrokenCase{"no_states", R"([])", "a graph needs an array of at least one state"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GraphTest, GraphLevelMistakesAreAllReported) {
    LogCapture log;
    // Seven mistakes in one graph. The two numeric ones are about range, not kind: 10000000000 is
    // above 2147483647, the largest 32-bit integer, and 1e300 is above the largest float, about
    // 3.4e38. "Flag" is given the number 1, which does not count as a boolean.
    AddGraph(R"({"events": ["Go"], "start": "Nowhere", "globalTransitions": {"Go": "Away"},
        "variables": [{"name": "Speed", "type": "double"}, {"name": "Flag", "type": "bool", "value": 1},
                      {"name": "Count", "type": "int", "value": 10000000000}, {"name": "Far", "type": "float", "value": 1e300}],
        "states": [{"name": "Idle"}]})");
    const std::vector<std::string> errors = log.Errors();
    // Each fragment may match an error at any position, so the order of reporting is free. All
    // seven must come from the one load, which fails if loading stops at the first mistake.
    for (const char* fragment :
         {R"("name" is missing)", R"(start: no state "Nowhere")",
          R"(globalTransitions: transition on "Go" to missing state "Away")",
          R"(variable "Speed": unknown type "double")", R"(variable "Flag": initial value does not fit type boolean)",
          R"(variable "Count": initial value does not fit type integer)",
          R"(variable "Far": initial value does not fit type float)"})
        EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr(fragment)));
}

TEST_F(GraphTest, MissingGraphFileIsReported) {
    LogCapture log;
    GameObject* go = GameObject::Create("Slime");
    auto* m = go->AddComponent<StateMachine>();
    // The failure is answered at once, without a frame. The Step() that follows checks that the
    // component, which stays on its object without a graph, gets through a frame and still does
    // not start.
    EXPECT_FALSE(m->SetGraph("Graphs/NoSuchGraph"));
    Step();
    EXPECT_FALSE(m->isRunning());
    EXPECT_TRUE(log.Contains("Graph not found: Graphs/NoSuchGraph"));
}

}  // namespace
}  // namespace qv::test
