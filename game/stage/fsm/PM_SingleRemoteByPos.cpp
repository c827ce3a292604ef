/*
 * Fires one position shot on entering and is finished in the same call. The aiming, the optional
 * random ground point and the rotation all come from the base's _ShotByPos.
 */
#include "game/stage/fsm/PM_SingleRemoteByPos.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/tables/EffectEnums.h"

QV_FSM_ACTION(PM_SingleRemoteByPos) {
    a.Setting("_Owner", &PM_SingleRemoteByPos::_Owner)
        .Setting("RemoteActorID", &PM_SingleRemoteByPos::RemoteActorID)
        .Setting("Target", &PM_SingleRemoteByPos::Target)
        .Setting("TargetLocation", &PM_SingleRemoteByPos::TargetLocation)
        .Setting("UseRandomPosition", &PM_SingleRemoteByPos::UseRandomPosition)
        .Setting("RandomRadius", &PM_SingleRemoteByPos::RandomRadius)
        .Setting("Rotation", &PM_SingleRemoteByPos::Rotation);
}

void PM_SingleRemoteByPos::OnReset() {
    PM_FsmRemoteGenerator::OnReset();
    Target = URemoteGenerator::eTARGET::AttackTarget;
    TargetLocation = eLOCATION::Bottom;
    UseRandomPosition = false;
    RandomRadius = 0.0f;
    Rotation = eROTATION::Random;
}

// The action finishes whether or not a shot is made: the result of _ShotByPos is dropped, so a
// missing target just means no projectile.
void PM_SingleRemoteByPos::OnEnter() {
    Finish();
    _ShotByPos(Target.Enum(), TargetLocation.Enum(), UseRandomPosition.Value(), RandomRadius.Value(), Rotation.Enum());
}
