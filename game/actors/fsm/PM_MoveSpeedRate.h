#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Sets the monster's extra navigation speed factor (a charge runs faster, a wind-up stands still).
class PM_MoveSpeedRate : public PM_FsmStateAction {
public:
    qv::FsmOwner Monster;
    qv::FsmFloat Rate;

    void OnReset() override;
    void OnEnter() override;
};
