/*
 * Gives the character the offset to the target as its direction to turn, once or repeatedly as
 * _EveryFrame says.
 */
#include "game/actors/fsm/PM_RotationTarget.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_RotationTarget) {
    a.Setting("Monster", &PM_RotationTarget::Monster)
        .Setting("Target", &PM_RotationTarget::Target)
        .Setting("_EveryFrame", &PM_RotationTarget::_EveryFrame);
}

void PM_RotationTarget::_Run() {
    UCharacter* character = _GetOwner(Monster);
    qv::GameObject* target = Target.Value().get();
    if (!character || !target) return;
    // Target minus character points at the target; swapped, it would face away.
    character->SetRotation2D(target->transform().position() - character->transform().position());
}
