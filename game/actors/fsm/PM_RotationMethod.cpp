/*
 * Sets the turning method once on entry and finishes at once. Leaving the state does not restore
 * the earlier method, so a later state must choose again.
 */
#include "game/actors/fsm/PM_RotationMethod.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_RotationMethod) {
    a.Setting("Monster", &PM_RotationMethod::Monster).Setting("RotationMethod", &PM_RotationMethod::RotationMethod);
}

void PM_RotationMethod::OnReset() {
    PM_FsmStateAction::OnReset();
    RotationMethod = eAUTO_ROTATION_METHOD::Menuel;
}

void PM_RotationMethod::OnEnter() {
    if (UCharacter* character = _GetOwner(Monster)) character->SetAutoRotationMethod(RotationMethod.Enum());
    Finish();
}
