/*
 * Registers a burst action that keeps a running angle between shots: _OnBegin seeds CurAngle from
 * StartAngle, and _Shot adds DeltaAngle before each shot except index 0.
 */
#include "game/stage/fsm/PM_MultyRemoteByDir.h"

#include "engine/fsm/FsmActionRegistry.h"

QV_FSM_ACTION(PM_MultyRemoteByDir) {
    a.Setting("_Owner", &PM_MultyRemoteByDir::_Owner)
        .Setting("RemoteActorID", &PM_MultyRemoteByDir::RemoteActorID)
        .Setting("StartDirection", &PM_MultyRemoteByDir::StartDirection)
        .Setting("StartAngle", &PM_MultyRemoteByDir::StartAngle)
        .Setting("RemoteCount", &PM_MultyRemoteByDir::RemoteCount)
        .Setting("DeltaTime", &PM_MultyRemoteByDir::DeltaTime)
        .Setting("DeltaAngle", &PM_MultyRemoteByDir::DeltaAngle)
        .Setting("EndEvent", &PM_MultyRemoteByDir::EndEvent);
}

void PM_MultyRemoteByDir::OnReset() {
    PM_FsmRemoteGeneratorMulty::OnReset();
    StartDirection = URemoteGenerator::eSTART_DIRECTION::CharacterForward;
    StartAngle = 0.0f;
    DeltaAngle = 0.0f;
}

bool PM_MultyRemoteByDir::_Shot(int index) {
    // StartAngle -30 with DeltaAngle 15 gives -30, -15, 0 for the first three shots. The step
    // comes before the owner check, so the angle advances even when no generator is found.
    if (index > 0) CurAngle += DeltaAngle.Value();
    if (URemoteGenerator* generator = _GetOwner())
        generator->OnShotByDirection(RemoteActorID.Value(), StartDirection.Enum(), CurAngle);
    return true;
}
