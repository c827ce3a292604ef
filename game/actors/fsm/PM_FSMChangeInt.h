#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// PM_FSMChange with the graph's type read from an integer variable ("OldFSM" returns a hit
// reaction to the phase it interrupted).
class PM_FSMChangeInt : public PM_FsmStateAction {
public:
    qv::FsmOwner _Owner;
    qv::FsmInt FsmType;

    void OnEnter() override;
};
