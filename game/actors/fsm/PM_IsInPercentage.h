#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// A per-mille roll on a rate: one event on success, the other otherwise.
class PM_IsInPercentage : public PM_FsmStateAction {
public:
    qv::FsmFloat Rate;
    qv::FsmEvent TrueEvent;
    qv::FsmEvent FalseEvent;

    void OnEnter() override;
};
