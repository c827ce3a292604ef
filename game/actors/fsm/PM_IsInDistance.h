#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Compares the straight-line distance to an object with a check distance: at most the distance is
// in, above it is out.
class PM_IsInDistance : public PM_FsmEveryFrameAction {
public:
    qv::FsmBool _Enable;
    qv::FsmOwner Monster;
    qv::FsmObject Target;
    qv::FsmFloat CheckDist;
    qv::FsmEvent InEvent;
    qv::FsmEvent OutEvent;

    void OnReset() override;

protected:
    void _Run() override;
};
