/*
 * Registers an action that does all its work on entry: it ends itself, then fires one projectile
 * along the chosen direction turned by DeltaAngle.
 */
#include "game/stage/fsm/PM_SingleRemoteByDir.h"

#include "engine/fsm/FsmActionRegistry.h"

QV_FSM_ACTION(PM_SingleRemoteByDir) {
    a.Setting("_Owner", &PM_SingleRemoteByDir::_Owner)
        .Setting("RemoteActorID", &PM_SingleRemoteByDir::RemoteActorID)
        .Setting("Direction", &PM_SingleRemoteByDir::Direction)
        .Setting("DeltaAngle", &PM_SingleRemoteByDir::DeltaAngle);
}

void PM_SingleRemoteByDir::OnReset() {
    PM_FsmRemoteGenerator::OnReset();
    Direction = URemoteGenerator::eSTART_DIRECTION::CharacterForward;
    DeltaAngle = 0.0f;
}

void PM_SingleRemoteByDir::OnEnter() {
    // Finishing before the owner lookup ends the action even when there is no generator to fire
    // with.
    Finish();
    if (URemoteGenerator* generator = _GetOwner())
        generator->OnShotByDirection(RemoteActorID.Value(), Direction.Enum(), DeltaAngle.Value());
}
