/*
 * Passes the chosen kind to the character on entry and finishes in the same call, whether or not a
 * character was found.
 */
#include "game/actors/fsm/PM_ReleaseBuff.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_ReleaseBuff) { a.Setting("Monster", &PM_ReleaseBuff::Monster).Setting("Kind", &PM_ReleaseBuff::Kind); }

void PM_ReleaseBuff::OnReset() {
    PM_FsmStateAction::OnReset();
    Kind = eBUFF_KIND::Debuff;
}

void PM_ReleaseBuff::OnEnter() {
    if (UCharacter* character = _GetOwner(Monster)) character->ReleaseBuff_ByKind(Kind.Enum());
    Finish();
}
