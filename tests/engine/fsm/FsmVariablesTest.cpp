/*
 * Covers the variables of a state machine graph and how custom actions read them. The first test
 * reads initial values from JSON and replaces some from code. The misuse cases then use a wrong
 * type or name and expect one logged error with nothing changed. Last, a custom action takes its
 * settings from the graph as constants or variable references and records what it sees on each
 * update into the shared probe lists, which the fixture clears before every test.
 */
#include <gmock/gmock.h>

#include "tests/engine/fsm/GraphFixture.h"

namespace qv::test {
namespace {

// Target has no value and so starts as none. The misuse tests share this graph and compare against
// its 1.5 and -1, so changing either number means changing them too.
constexpr const char* kMonsterGraph = R"({"name": "Phase0", "variables": [
    {"name": "Target", "type": "object"},
    {"name": "AttackDistance", "type": "float", "value": 1.5},
    {"name": "OldFSM", "type": "int", "value": -1},
    {"name": "Angry", "type": "bool", "value": true},
    {"name": "Title", "type": "string", "value": "slime"},
    {"name": "Home", "type": "vector3", "value": [1, 2, 3]},
    {"name": "Ani", "type": "enum", "value": 4},
    {"name": "Rates", "type": "int[]", "value": [1, 3]}],
    "states": [{"name": "Idle"}]})";

TEST_F(GraphTest, VariablesStartAtTheirInitialValuesAndTakeNewOnes) {
    StateMachine* m = AddGraph(kMonsterGraph);
    FsmVariables& v = m->variables();
    EXPECT_EQ(v.GetFloat("AttackDistance"), 1.5f);
    EXPECT_EQ(v.GetInt("OldFSM"), -1);
    EXPECT_TRUE(v.GetBool("Angry"));
    EXPECT_EQ(v.GetString("Title"), "slime");
    EXPECT_EQ(v.GetVector3("Home"), Vec3(1, 2, 3));
    EXPECT_EQ(v.GetInt("Ani"), 4) << "an enumeration reads as an integer";
    EXPECT_THAT(v.GetArray<int>("Rates"), ::testing::ElementsAre(1, 3));
    EXPECT_EQ(v.GetObject("Target"), nullptr);

    GameObject* player = GameObject::Create("Player");
    EXPECT_TRUE(v.SetObject("Target", player));
    EXPECT_TRUE(v.SetInt("OldFSM", 2));
    EXPECT_TRUE(v.SetArray<int>("Rates", {5}));
    EXPECT_EQ(v.GetObject("Target"), player);
    EXPECT_EQ(v.GetInt("OldFSM"), 2);
    EXPECT_THAT(v.GetArray<int>("Rates"), ::testing::ElementsAre(5));
    // The variable keeps no hold on the object: once it has been destroyed and a frame has run,
    // the getter gives null, so callers must check it on each use.
    GameObject::Destroy(player);
    Step();
    EXPECT_EQ(v.GetObject("Target"), nullptr) << "a destroyed object reads as none";
}

// The misuse callback returns true if the access had an effect, and the test requires false. For a
// setter that is its own result. For the getter it is a comparison with 0: OldFSM holds -1, so a
// silent conversion to float would give true.
struct MisuseCase {
    const char* what;
    std::function<bool(FsmVariables&)> misuse;
    const char* expected;
};

class VariableMisuseTest : public GraphTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(VariableMisuseTest, WrongTypeOrNameIsReportedAndChangesNothing) {
    StateMachine* m = AddGraph(kMonsterGraph);
    LogCapture log;
    EXPECT_FALSE(GetParam().misuse(m->variables()));
    // Matches the whole list, so a second error from the same access fails the test as well. The
    // prefix is the object's name and the graph's name.
    EXPECT_THAT(log.Errors(), ::testing::ElementsAre(std::string("Slime/Phase0: ") + GetParam().expected));
    EXPECT_EQ(m->variables().GetFloat("AttackDistance"), 1.5f);
    EXPECT_EQ(m->variables().GetInt("OldFSM"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariableMisuseTest,
    ::testing::Values(MisuseCase{"set_int_on_float", [](FsmVariables& v) { return v.SetInt("AttackDistance", 3); },
                                 R"(variable "AttackDistance" has type float, not integer)"},
                      MisuseCase{"get_float_of_int", [](FsmVariables& v) { return v.GetFloat("OldFSM") != 0; },
                                 R"(variable "OldFSM" has type integer, not float)"},
                      MisuseCase{"scalar_access_to_array", [](FsmVariables& v) { return v.SetInt("Rates", 1); },
                                 R"(variable "Rates" has type integer array, not integer)"},
                      MisuseCase{"missing", [](FsmVariables& v) { return v.SetFloat("Speed", 1); },
                                 R"(no variable "Speed" (wanted float))"}),
    [](const auto& info) { return std::string(info.param.what); });

// A custom action as the game writes one: settings from the graph, constants or variables.
class KeepDistance : public FsmAction {
public:
    FsmFloat distance;
    FsmOwner mover;

    // Supplies the value used when the graph gives no "distance"; a setting in the graph takes its
    // place.
    void OnReset() override { distance = 3.0f; }
    void OnUpdate() override {
        // Reads the setting again on every update instead of keeping a copy, which is how a
        // variable changed between frames reaches the action.
        ProbeValues().push_back(distance.Value());
        ProbeJournal().push_back(mover.Get() ? mover.Get()->name() : "none");
    }
};

QV_FSM_ACTION(KeepDistance) { a.Setting("distance", &KeepDistance::distance).Setting("mover", &KeepDistance::mover); }

// The settings text is pasted right after the action's type, so when it holds any keys it must
// begin with a comma.
struct CustomCase {
    const char* what;
    const char* settings;
    float before, after;  // the distance read before and after code sets "AttackDistance" to 6
    const char* mover;
};

class CustomActionTest : public GraphTest, public ::testing::WithParamInterface<CustomCase> {};

TEST_P(CustomActionTest, SettingsComeFromTheGraphAsConstantsOrVariables) {
    StateMachine* m = AddGraph(std::string(R"({"name": "Phase0", "variables": [
        {"name": "AttackDistance", "type": "float", "value": 4}, {"name": "Target", "type": "object"}],
        "states": [{"name": "Keep", "actions": [{"type": "KeepDistance")") +
                               GetParam().settings + "}]}]}");
    // Set before the first step so that the action's first update already finds Player through the
    // variable.
    m->variables().SetObject("Target", GameObject::Create("Player"));
    // The first step enters Keep and updates it once, the second updates it again, so exactly two
    // values are recorded. With the variable reference they are 4 and then 6; with the constant
    // both stay 2.5.
    Step();
    m->variables().SetFloat("AttackDistance", 6);
    Step();
    EXPECT_THAT(ProbeValues(), ::testing::ElementsAre(GetParam().before, GetParam().after));
    EXPECT_EQ(ProbeJournal().front(), GetParam().mover);
}

// With no settings the distance is the 3 from OnReset and the mover is the graph's own object, the
// same one that "self" names.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomActionTest,
    ::testing::Values(CustomCase{"defaults_from_reset", "", 3, 3, "Slime"},
                      CustomCase{"constant", R"(, "distance": 2.5, "mover": "self")", 2.5f, 2.5f, "Slime"},
                      CustomCase{"variable_reference",
                                 R"(, "distance": {"var": "AttackDistance"}, "mover": {"var": "Target"})", 4, 6,
                                 "Player"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace qv::test
