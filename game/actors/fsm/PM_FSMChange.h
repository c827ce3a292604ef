#pragma once
#include "game/actors/ActorEnums.h"
#include "game/actors/fsm/PM_FsmStateAction.h"

// Asks the monster to switch to another of its graphs at its next late step. Does not finish: the
// switch ends this graph.
class PM_FSMChange : public PM_FsmStateAction {
public:
    qv::FsmOwner _Owner;
    qv::FsmEnum<eFSM_TYPE> FsmType;

    void OnReset() override;
    void OnEnter() override;
};
