/*
 * Adds the buff once on entering and finishes even if no character was found, so the graph is not
 * held up.
 */
#include "game/actors/fsm/PM_AddBuff.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_AddBuff) { a.Setting("Monster", &PM_AddBuff::Monster).Setting("BuffID", &PM_AddBuff::BuffID); }

void PM_AddBuff::OnReset() {
    PM_FsmStateAction::OnReset();
    BuffID = 0;
}

void PM_AddBuff::OnEnter() {
    if (UCharacter* character = _GetOwner(Monster)) character->AddBuff(BuffID.Value(), character);
    Finish();
}
