#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Gives the character a buff, cast by itself.
class PM_AddBuff : public PM_FsmStateAction {
public:
    qv::FsmOwner Monster;
    qv::FsmInt BuffID;

    void OnReset() override;
    void OnEnter() override;
};
