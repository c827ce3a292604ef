/*
 * Fires a series of position shots, with the counting and timing left to
 * PM_FsmRemoteGeneratorMulty. Each shot looks the target up again, so the series follows a moving
 * target and ends early once that target is missing or dead.
 */
#include "game/stage/fsm/PM_MultyRemoteByPos.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/tables/EffectEnums.h"

QV_FSM_ACTION(PM_MultyRemoteByPos) {
    a.Setting("_Owner", &PM_MultyRemoteByPos::_Owner)
        .Setting("RemoteActorID", &PM_MultyRemoteByPos::RemoteActorID)
        .Setting("Target", &PM_MultyRemoteByPos::Target)
        .Setting("TargetLocation", &PM_MultyRemoteByPos::TargetLocation)
        .Setting("UseRandomPosition", &PM_MultyRemoteByPos::UseRandomPosition)
        .Setting("RandomRadius", &PM_MultyRemoteByPos::RandomRadius)
        .Setting("Rotation", &PM_MultyRemoteByPos::Rotation)
        .Setting("RemoteCount", &PM_MultyRemoteByPos::RemoteCount)
        .Setting("DeltaTime", &PM_MultyRemoteByPos::DeltaTime)
        .Setting("EndEvent", &PM_MultyRemoteByPos::EndEvent);
}

// The base reset comes first and supplies 3 shots, 0.1 apart. RandomRadius has no effect until
// UseRandomPosition is turned on.
void PM_MultyRemoteByPos::OnReset() {
    PM_FsmRemoteGeneratorMulty::OnReset();
    Target = URemoteGenerator::eTARGET::AttackTarget;
    TargetLocation = eLOCATION::Bottom;
    UseRandomPosition = false;
    RandomRadius = 0.0f;
    Rotation = eROTATION::Random;
}

bool PM_MultyRemoteByPos::_Shot(int) {
    return _ShotByPos(Target.Enum(), TargetLocation.Enum(), UseRandomPosition.Value(), RandomRadius.Value(),
                      Rotation.Enum());
}
