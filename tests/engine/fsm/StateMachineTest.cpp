/*
 * Runs small inline graphs through real frames and checks how a state machine enters, updates,
 * finishes and leaves its states, and how it handles events, variables and time. Most graphs use
 * the Probe action, which writes its enter, update and exit calls to a journal; TakeJournal()
 * hands over the entries and empties it, so a later check sees only what happened since.
 * AddGraph() does not start a graph by itself: the first Step() does, or an event sent before it.
 * That first frame both enters the start state and updates its actions, which the frame counts
 * below depend on.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "tests/engine/fsm/GraphFixture.h"

namespace qv::test {
namespace {

using ::testing::ElementsAre;

// Two states; "A" holds the actions under test and moves to "Done" when it finishes.
std::string FinishingGraph(const std::string& actions) {
    // `actions` is pasted between the brackets, so it is either empty or a comma-separated list of
    // JSON objects. "Done" has no transitions, so the machine stays there once it arrives and the
    // tests can look at it in any later frame.
    return R"({"name": "Phase0", "start": "A", "states": [
        {"name": "A", "actions": [)" +
           actions + R"(], "transitions": {"FINISHED": "Done"}},
        {"name": "Done"}]})";
}

struct FinishingCase {
    const char* what;
    std::string actions;
    int framesUntilDone;  // -1: never within 10 frames
};

class FinishingRuleTest : public GraphTest, public ::testing::WithParamInterface<FinishingCase> {};

TEST_P(FinishingRuleTest, StateMovesOnOnlyWhenEveryActionHasFinished) {
    StateMachine* m = AddGraph(FinishingGraph(GetParam().actions));
    // Counts the frames up to and including the one that reaches "Done". A machine that is not
    // there after 10 frames is reported as -1, the value the cases use for it.
    int frames = 0;
    while (frames < 10 && m->activeStateName() != "Done") {
        Step();
        ++frames;
    }
    EXPECT_EQ(m->activeStateName() == "Done" ? frames : -1, GetParam().framesUntilDone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishingRuleTest,
    ::testing::Values(FinishingCase{"no actions", "", 1},
                      FinishingCase{"all finish on entering",
                                    R"({"type": "Probe", "finishAfter": 0}, {"type": "Probe", "finishAfter": 0})", 1},
                      FinishingCase{"the slower action decides",
                                    R"({"type": "Probe", "finishAfter": 0}, {"type": "Probe", "finishAfter": 3})", 3},
                      FinishingCase{"one never finishes", R"({"type": "Probe", "finishAfter": 1}, {"type": "Probe"})",
                                    -1}),
    [](const auto& info) {
        // Test names may not contain spaces, so "no actions" becomes "no_actions". The cast to
        // unsigned char is needed because std::isalnum is undefined for negative values.
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(GraphTest, FinishedActionsNoLongerUpdate) {
    AddGraph(FinishingGraph(R"({"type": "Probe", "label": "quick", "finishAfter": 1},
                               {"type": "Probe", "label": "slow", "finishAfter": 2})"));
    StepFrames(3);
    // Frame 1 enters both actions and updates both, which finishes "quick". Frame 2 updates only
    // "slow", which finishes the state. Exit is still called on both, in list order, although
    // "quick" had finished a frame earlier. Frame 3 adds nothing.
    EXPECT_THAT(TakeJournal(), ElementsAre("quick:enter", "slow:enter", "quick:update", "slow:update", "slow:update",
                                           "quick:exit", "slow:exit"));
}

struct WaitCase {
    float timeScale;
    int framesUntilDone;  // of 0.1 s real time; -1: never
};

class WaitTest : public GraphTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, WaitCountsScaledTime) {
    StateMachine* m = AddGraph(R"({"name": "W", "events": ["Rang"], "states": [
        {"name": "Waiting", "actions": [{"type": "Wait", "time": 1.0, "finishEvent": "Rang"}],
         "transitions": {"Rang": "Done"}},
        {"name": "Done"}]})");
    // Set before the first frame, so the whole wait runs at this scale.
    Time::SetTimeScale(GetParam().timeScale);
    Step(0.1);  // the graph starts and the wait begins
    // The frame that enters the state is not counted. At scale 0.5 each 0.1 s frame adds 0.05 s,
    // so a wait of 1.0 s takes 20 frames. At scale 0 no time passes, and the limit of 100 frames
    // ends the loop.
    int frames = 0;
    while (frames < 100 && m->activeStateName() != "Done") {
        Step(0.1);
        ++frames;
    }
    EXPECT_EQ(m->activeStateName() == "Done" ? frames : -1, GetParam().framesUntilDone);
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitTest,
                         ::testing::Values(WaitCase{1.0f, 10}, WaitCase{0.5f, 20}, WaitCase{0.0f, -1}),
                         [](const auto& info) {
                             // A test name cannot hold a decimal point, so the scale is written as
                             // a percentage: 0.5 gives "scale_50".
                             return "scale_" + std::to_string(static_cast<int>(info.param.timeScale * 100));
                         });

TEST_F(GraphTest, EventsSentWhileEnteringAreHandledAfterEveryActionEnteredInOrder) {
    StateMachine* m = AddGraph(R"({"name": "E", "events": ["Unused", "Go", "Late"], "states": [
        {"name": "A", "actions": [{"type": "Probe", "label": "a1", "send": ["Unused", "Go", "Late"]},
                                  {"type": "Probe", "label": "a2"}],
         "transitions": {"Go": "B", "Late": "C"}},
        {"name": "B", "actions": [{"type": "Probe", "label": "b"}], "transitions": {"Late": "C"}},
        {"name": "C"}]})");
    Step();
    // "a1" sends its events while entering, yet "a2" is entered before any of them is handled.
    // "Unused" has no transition and is passed over, and "Go" then leads to "B". Neither action of
    // "A" is updated, while "b" is entered and updated in the same frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("a1:enter", "a2:enter", "a1:exit", "a2:exit", "b:enter", "b:update"));
    // "Late" was still waiting when "A" was left. "B" has a transition for it, so ending up in "C"
    // would mean that the event had outlived its state.
    EXPECT_EQ(m->activeStateName(), "B") << "events of a state that was left go with it";
}

TEST_F(GraphTest, GlobalTransitionsLeaveAnyStateButALocalTransitionWins) {
    StateMachine* m = AddGraph(R"({"name": "G", "events": ["Hit", "Next"], "states": [
        {"name": "Idle", "transitions": {"Next": "Guard"}},
        {"name": "Guard", "transitions": {"Hit": "Block"}},
        {"name": "Block"}, {"name": "Hurt", "actions": [{"type": "Probe"}]}],
        "globalTransitions": {"Hit": "Hurt"}})");
    // "Idle" has no actions and finishes at once, but it has no FINISHED transition.
    Step();
    // "Idle" has no transition of its own for "Hit", so the global one applies. SendEvent()
    // changes the state before it returns; no frame is needed in between.
    m->SendEvent("Hit");
    EXPECT_EQ(m->activeStateName(), "Hurt");
    m->SendEvent("Hit");
    EXPECT_EQ(m->activeStateName(), "Hurt") << "a global transition also re-enters its own state";
    // No "start" is given, so the machine begins again in the first state of the array, "Idle".
    // From there "Next" leads to "Guard", whose own transition on "Hit" goes to "Block" and takes
    // precedence over the global one to "Hurt".
    m->Restart();
    m->SendEvent("Next");
    m->SendEvent("Hit");
    EXPECT_EQ(m->activeStateName(), "Block");
}

TEST_F(GraphTest, SwitchingOffMidStateExitsAndSwitchingOnStartsOverKeepingVariables) {
    StateMachine* m = AddGraph(R"({"name": "S", "variables": [{"name": "Count", "type": "int", "value": 1}],
        "start": "A", "states": [
        {"name": "A", "actions": [{"type": "Probe", "label": "a", "finishAfter": 1}], "transitions": {"FINISHED": "B"}},
        {"name": "B", "actions": [{"type": "Probe", "label": "b"}]}]})");
    StepFrames(2);
    ASSERT_EQ(m->activeStateName(), "B");
    m->variables().SetInt("Count", 7);
    // Throws away the entries made so far, so the next check sees only what switching off causes.
    TakeJournal();
    // Switching off exits the current state inside the call. The Step() below shows that nothing
    // is updated while the machine is off.
    m->SetEnabled(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("b:exit"));
    EXPECT_FALSE(m->isRunning());
    Step();
    EXPECT_TRUE(TakeJournal().empty());
    // Switching on enters the start state at once, not the state that was left, and before any
    // frame runs. The variable keeps the 7 set above and is not put back to its initial 1.
    m->SetEnabled(true);
    EXPECT_EQ(m->activeStateName(), "A");
    EXPECT_THAT(TakeJournal(), ElementsAre("a:enter"));
    EXPECT_EQ(m->variables().GetInt("Count"), 7);
}

TEST_F(GraphTest, GraphOnADestroyedObjectExits) {
    StateMachine* m = AddGraph(R"({"name": "S", "states": [{"name": "A", "actions": [{"type": "Probe"}]}]})");
    Step();
    // From here on only the journal is read. The pointer to the machine must not be used once its
    // object has been destroyed.
    GameObject::Destroy(&m->gameObject());
    Step();
    EXPECT_EQ(TakeJournal().back(), "p:exit");
}

TEST_F(GraphTest, TemplateGraphLoadsByPathAndASwitchedOffOneWaitsUntilSwitchedOn) {
    Resources::SetRoot(QV_TEST_DATA_DIR "/assets");
    GameObject* go = InstantiateJson(R"({"name": "Slime", "components": [
        {"type": "StateMachine", "graph": "Graphs/Blink"},
        {"type": "StateMachine", "graph": "Graphs/Blink", "graphName": "Hit", "enabled": false}]})");
    // The root is shared by all tests in the process. It is put back before the first ASSERT,
    // because a failed ASSERT leaves the test early and would pass the test folder on to later
    // ones.
    Resources::SetRoot(QV_ASSETS_DIR);
    ASSERT_NE(go, nullptr);
    // The first component is found under the name written in the graph itself, the second under
    // the "graphName" from the template.
    StateMachine* phase = StateMachine::Find(*go, "Phase0");
    StateMachine* hit = StateMachine::Find(*go, "Hit");
    ASSERT_TRUE(phase && hit);
    EXPECT_EQ(phase->asset(), hit->asset()) << "one parsed graph serves both";
    Step();
    EXPECT_EQ(phase->activeStateName(), "On");
    EXPECT_FALSE(hit->isRunning());
    hit->SetEnabled(true);
    Step();
    EXPECT_EQ(hit->activeStateName(), "On");
}

TEST_F(GraphTest, ATemplateGraphWithALongPathLoads) {
    Resources::SetRoot(QV_TEST_DATA_DIR "/assets");
    GameObject* go = InstantiateJson(R"({"name": "Slime", "components": [
        {"type": "StateMachine", "graph": "Graphs/Monster/Blink_Of_A_Long_Named_Monster"}]})");
    Resources::SetRoot(QV_ASSETS_DIR);
    ASSERT_NE(go, nullptr);
    StateMachine* phase = go->GetComponent<StateMachine>();
    // Compares the whole path, so a shortened or damaged copy of it would show up here even if
    // some graph were loaded.
    EXPECT_EQ(phase->graph, "Graphs/Monster/Blink_Of_A_Long_Named_Monster");
    ASSERT_NE(phase->asset(), nullptr);
    Step();
    EXPECT_EQ(phase->activeStateName(), "On");
}

TEST_F(GraphTest, DelayedEventsCountScaledTime) {
    StateMachine* m = AddGraph(R"({"name": "D", "events": ["Go", "Back"], "states": [
        {"name": "A", "actions": [{"type": "SendEvent", "event": "Go", "delay": 0.5}], "transitions": {"Go": "B"}},
        {"name": "B", "transitions": {"Back": "A"}}]})");
    // Enters "A" and starts the delay; this frame's time does not count towards it. Four more
    // frames make 0.4 s, which is too early, and the fifth reaches 0.5 s.
    Step(0.1);
    StepFrames(4, 0.1);
    EXPECT_EQ(m->activeStateName(), "A");
    Step(0.1);
    EXPECT_EQ(m->activeStateName(), "B") << "0.5 s after the state was entered";

    // The scale changes after the event is sent, and the delay follows it: each 0.1 s frame now
    // counts 0.05 s. Three frames make 0.15 s and the fourth reaches 0.2 s.
    m->SendEvent("Back", 0.2f);
    Time::SetTimeScale(0.5f);
    StepFrames(3, 0.1);
    EXPECT_EQ(m->activeStateName(), "B");
    Step(0.1);
    EXPECT_EQ(m->activeStateName(), "A");
}

TEST_F(GraphTest, AnActionsDelayedEventEndsWithItsState) {
    StateMachine* m = AddGraph(R"({"name": "D", "events": ["Go"], "states": [
        {"name": "A", "actions": [{"type": "Probe", "later": "Go", "delay": 0.3, "finishAfter": 1}],
         "transitions": {"FINISHED": "B"}},
        {"name": "B", "transitions": {"Go": "C"}}, {"name": "C"}]})");
    // "A" finishes after its first update, long before the 0.3 s are over. Thirty frames cover 3
    // s, ten times the delay, so a "Go" that survived would have moved "B" on to "C".
    StepFrames(30, 0.1);
    EXPECT_EQ(m->activeStateName(), "B");
}

TEST_F(GraphTest, ActionsTickInTheFrameOrder) {
    AddGraph(R"({"name": "T", "states": [{"name": "A", "actions": [{"type": "Probe", "allTicks": true}]}]})");
    Step(0.02);
    // The fixed tick comes before the update and the late tick after it. The frame of 0.02 s holds
    // exactly one fixed tick; a longer frame could hold more and change the list.
    EXPECT_THAT(TakeJournal(), ElementsAre("p:enter", "p:fixed", "p:update", "p:late"));
}

TEST_F(GraphTest, AnEventToAGraphMadeThisFrameStartsItFirst) {
    // An emitter is made and told to fire in the same breath, before its first frame.
    StateMachine* m = AddGraph(R"({"name": "Emitter", "events": ["OnShot"], "states": [
        {"name": "Idle"}, {"name": "Fire", "actions": [{"type": "Probe"}]}],
        "globalTransitions": {"OnShot": "Fire"}})");
    // Sent before any frame, so the graph has to be started inside this call: it enters "Idle" and
    // then follows the global transition to "Fire".
    m->SendEvent("OnShot");
    EXPECT_EQ(m->activeStateName(), "Fire");
    Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("p:enter", "p:update")) << "Start does not begin it again";
}

TEST_F(GraphTest, VariablesSetFromCodeAreSeenByActionsInTheSameFrame) {
    StateMachine* m = AddGraph(R"({"name": "V", "events": ["Near", "Far"],
        "variables": [{"name": "Distance", "type": "float", "value": 9}], "states": [
        {"name": "Watch", "actions": [{"type": "Probe", "value": {"var": "Distance"}},
            {"type": "CompareFloat", "a": {"var": "Distance"}, "b": 2, "less": "Near", "everyFrame": true}],
         "transitions": {"Near": "Attack"}},
        {"name": "Attack"}]})");
    Step();
    EXPECT_EQ(m->activeStateName(), "Watch");
    // CompareFloat checks again in each frame because of "everyFrame". In the first frame 9 is not
    // less than 2 and no event is sent; now 1.5 is less than 2, so "Near" is sent.
    m->variables().SetFloat("Distance", 1.5f);
    Step();
    EXPECT_EQ(m->activeStateName(), "Attack");
    // The Probe stands before CompareFloat in the list, so it still reads 1.5 in the frame in
    // which the state is left.
    EXPECT_THAT(ProbeValues(), ElementsAre(9.0f, 1.5f));
}

TEST_F(GraphTest, GraphsOnOneObjectAreFoundByName) {
    GameObject* go = GameObject::Create("Slime");
    StateMachine* phase = AddGraph(R"({"name": "Phase0", "states": [{"name": "A"}]})", go);
    StateMachine* hit = AddGraph(R"({"name": "Hit", "states": [{"name": "A"}]})", go);
    // Set after the graph was loaded, and the lookup must still follow it. The override replaces
    // the graph's own name, so "Hit" no longer finds anything.
    hit->graphNameOverride = "Phase1";
    EXPECT_EQ(StateMachine::Find(*go, "Phase0"), phase);
    EXPECT_EQ(StateMachine::Find(*go, "Phase1"), hit);
    EXPECT_EQ(StateMachine::Find(*go, "Hit"), nullptr);
}

TEST_F(GraphTest, TraceLogsStateChangesOfTheChosenObjectOnly) {
    // A static setting, not one of a single machine, which is why it is cleared again below before
    // later tests run. The machine on "Bat" starts in the same frame, so its lines would be in the
    // log if the filter let them through.
    StateMachine::SetTraceObjectName("Slime");
    LogCapture log;
    AddGraph(R"({"name": "Phase0", "states": [{"name": "Idle", "transitions": {"FINISHED": "Chase"}},
                                             {"name": "Chase", "actions": [{"type": "Probe"}]}]})");
    AddGraph(R"({"name": "Phase0", "states": [{"name": "Idle"}]})", GameObject::Create("Bat"));
    Step();
    StateMachine::SetTraceObjectName("");
    EXPECT_TRUE(log.Contains("[graph] Slime/Phase0: (stopped) -> Idle"));
    EXPECT_TRUE(log.Contains("[graph] Slime/Phase0: Idle -> Chase on FINISHED"));
    EXPECT_FALSE(log.Contains("Bat/"));
}

TEST_F(GraphTest, StatesThatFinishIntoEachOtherAreReportedNotSpun) {
    LogCapture log;
    StateMachine* m = AddGraph(R"({"name": "Loop", "states": [
        {"name": "A", "transitions": {"FINISHED": "B"}}, {"name": "B", "transitions": {"FINISHED": "A"}}]})");
    // Both states have no actions and so finish on entering, and each leads to the other. Without
    // a limit on state changes within a step this call would not return. Reaching the limit is
    // logged, and the machine keeps running.
    Step();
    EXPECT_TRUE(m->isRunning());
    EXPECT_TRUE(log.Contains("state changes in one step"));
}

}  // namespace
}  // namespace qv::test
