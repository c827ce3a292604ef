/*
 * Passes the animation id to the character on entry and finishes without waiting for the clip to
 * end.
 */
#include "game/actors/fsm/PM_SetAni.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_SetAni) { a.Setting("Monster", &PM_SetAni::Monster).Setting("AniID", &PM_SetAni::AniID); }

void PM_SetAni::OnEnter() {
    if (UCharacter* character = _GetOwner(Monster)) character->SetAnimation(AniID.Enum(), false, false);
    Finish();
}
