/*
 * Draws a number on entry, finds the weight whose share it falls in and sends the event at the
 * same index.
 */
#include "game/actors/fsm/PM_SwitchRandomInt.h"

#include "engine/core/Random.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "game/frame/assert_cs.h"

QV_FSM_ACTION(PM_SwitchRandomInt) {
    a.Setting("Rate", &PM_SwitchRandomInt::Rate).Setting("SendEvent", &PM_SwitchRandomInt::SendEvent);
}

void PM_SwitchRandomInt::OnReset() {
    PM_FsmStateAction::OnReset();
    Rate.assign(2, qv::FsmInt(0));
    SendEvent.assign(2, qv::FsmEvent());
}

std::string PM_SwitchRandomInt::CheckSettings() const {
    if (Rate.size() != SendEvent.size())
        return "\"Rate\" needs one entry per \"SendEvent\" entry (" + std::to_string(SendEvent.size()) + ")";
    return {};
}

void PM_SwitchRandomInt::OnEnter() {
    int total = 0;
    for (const qv::FsmInt& rate : Rate) total += rate.Value();
    if (total <= 0) {
        assert_cs::set(false, "PM_SwitchRandomInt : Rate 합이 0 입니다.");
        return;
    }
    // Weights 1 and 3 give a total of 4: a draw of 0 picks the first entry, 1 to 3 the second. A
    // weight of 0 is never picked.
    int r = qv::Random::Range(0, total);
    for (std::size_t i = 0; i < Rate.size(); ++i) {
        r -= Rate[i].Value();
        if (r < 0) {
            // Qualified because the member list SendEvent hides the inherited method.
            qv::FsmAction::SendEvent(SendEvent[i]);
            return;
        }
    }
}
