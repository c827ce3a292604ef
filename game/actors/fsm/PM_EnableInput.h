#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Blocks or releases the player's input (a boss's entrance keeps the player still).
class PM_EnableInput : public PM_FsmStateAction {
public:
    qv::FsmBool _Enable;

    void OnReset() override;
    void OnEnter() override;
};
