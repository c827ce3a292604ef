/*
 * Rolls once on entry, sends the event of the outcome and finishes, even when that event is unset
 * and nothing is sent.
 */
#include "game/actors/fsm/PM_IsInPercentage.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/frame/FFunc.h"

QV_FSM_ACTION(PM_IsInPercentage) {
    a.Setting("Rate", &PM_IsInPercentage::Rate)
        .Setting("TrueEvent", &PM_IsInPercentage::TrueEvent)
        .Setting("FalseEvent", &PM_IsInPercentage::FalseEvent);
}

void PM_IsInPercentage::OnEnter() {
    const qv::FsmEvent& event = FFunc::IsInPercente(Rate.Value()) ? TrueEvent : FalseEvent;
    if (!event.IsNone()) SendEvent(event);
    Finish();
}
