/*
 * Hands a speed factor to the monster once on entering and finishes. Nothing here restores the
 * earlier factor on leaving, so a later action has to set it back.
 */
#include "game/actors/fsm/PM_MoveSpeedRate.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UMonster.h"

QV_FSM_ACTION(PM_MoveSpeedRate) {
    a.Setting("Monster", &PM_MoveSpeedRate::Monster).Setting("Rate", &PM_MoveSpeedRate::Rate);
}

void PM_MoveSpeedRate::OnReset() {
    PM_FsmStateAction::OnReset();
    // A factor of 1 leaves the speed unchanged.
    Rate = 1.0f;
}

void PM_MoveSpeedRate::OnEnter() {
    if (UMonster* monster = _GetOwnerMonster(Monster)) monster->SetMonster_MoveSpeedRate(Rate.Value());
    Finish();
}
