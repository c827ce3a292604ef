/*
 * Passes the chosen graph type to the monster on entering; if the owner has no monster, no switch
 * is requested.
 */
#include "game/actors/fsm/PM_FSMChange.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UMonster.h"

QV_FSM_ACTION(PM_FSMChange) { a.Setting("_Owner", &PM_FSMChange::_Owner).Setting("FsmType", &PM_FSMChange::FsmType); }

void PM_FSMChange::OnReset() {
    PM_FsmStateAction::OnReset();
    FsmType = eFSM_TYPE::Phase_0;
}

void PM_FSMChange::OnEnter() {
    if (UMonster* monster = _GetOwnerMonster(_Owner)) monster->SetActiveFSM(FsmType.Enum());
}
