/*
 * Gives the graph tests an action that writes down its own calls, so that a test can compare the
 * order in which a graph enters, updates and leaves its states. The two lists outlive a single
 * test, which is why the GraphTest constructor clears them.
 */
#include "tests/engine/fsm/GraphFixture.h"

namespace qv::test {

std::vector<std::string>& ProbeJournal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<float>& ProbeValues() {
    static std::vector<float> values;
    return values;
}

void Probe::OnEnter() {
    updates_ = 0;
    ProbeJournal().push_back(label + ":enter");
    for (const FsmEvent& e : send) SendEvent(e);
    SendEventAfter(later, delay);
    if (finishAfter == 0) Finish();
}

void Probe::OnUpdate() {
    ProbeJournal().push_back(label + ":update");
    ProbeValues().push_back(value.Value());
    // Counts from 1, so a finishAfter of 0 or -1 does not match here.
    if (++updates_ == finishAfter) Finish();
}

void Probe::OnFixedUpdate() {
    if (allTicks) ProbeJournal().push_back(label + ":fixed");
}

void Probe::OnLateUpdate() {
    if (allTicks) ProbeJournal().push_back(label + ":late");
}

void Probe::OnExit() { ProbeJournal().push_back(label + ":exit"); }

QV_FSM_ACTION(Probe) {
    a.Setting("label", &Probe::label)
        .Setting("finishAfter", &Probe::finishAfter)
        .Setting("send", &Probe::send)
        .Setting("later", &Probe::later)
        .Setting("delay", &Probe::delay)
        .Setting("allTicks", &Probe::allTicks)
        .Setting("value", &Probe::value);
}

}  // namespace qv::test
