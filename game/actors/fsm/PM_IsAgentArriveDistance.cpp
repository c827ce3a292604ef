/*
 * Each update adds to a running estimate of the distance covered and sends the event once it
 * reaches MovedDistance; failing that, it tests how much of the agent's path is left.
 */
#include "game/actors/fsm/PM_IsAgentArriveDistance.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_IsAgentArriveDistance) {
    a.Setting("_Owner", &PM_IsAgentArriveDistance::_Owner)
        .Setting("MovedDistance", &PM_IsAgentArriveDistance::MovedDistance)
        .Setting("RemainDistance", &PM_IsAgentArriveDistance::RemainDistance)
        .Setting("_Event", &PM_IsAgentArriveDistance::_Event);
}

void PM_IsAgentArriveDistance::OnReset() {
    PM_FsmStateAction::OnReset();
    MovedDistance.SetNone();
    RemainDistance.SetNone();
}

void PM_IsAgentArriveDistance::OnUpdate() {
    UCharacter* character = _GetOwner(_Owner);
    qv::NavMeshAgent* agent = character ? _GetNavAgent() : nullptr;
    if (!agent) return;
    if (!MovedDistance.IsNone() && MovedDistance.Value() > 0) {
        // Estimated from speed and frame time, not measured between positions: speed 3 over 0.02 s
        // adds 0.06.
        CurMovedDistance += agent->speed * character->GetDeltaTime();
        if (CurMovedDistance >= MovedDistance.Value()) {
            SendEvent(_Event);
            return;
        }
    }
    // Stopping distance 0.5 with RemainDistance 1 fires at 1.5 or less.
    if (!RemainDistance.IsNone() && agent->remainingDistance() <= agent->stoppingDistance + RemainDistance.Value())
        SendEvent(_Event);
}
