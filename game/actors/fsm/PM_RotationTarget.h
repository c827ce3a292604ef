#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Turns the character towards an object (the shorter way, at its turning speed).
class PM_RotationTarget : public PM_FsmEveryFrameAction {
public:
    qv::FsmOwner Monster;
    qv::FsmObject Target;

protected:
    void _Run() override;
};
