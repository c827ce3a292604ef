#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"
#include "game/tables/BuffEnums.h"

// Removes every buff of one kind from the character.
class PM_ReleaseBuff : public PM_FsmStateAction {
public:
    qv::FsmOwner Monster;
    qv::FsmEnum<eBUFF_KIND> Kind;

    void OnReset() override;
    void OnEnter() override;
};
