/*
 * Registers a state machine action whose shot hook launches one projectile straight along the
 * character's facing through the owner's generator.
 */
#include "game/stage/fsm/PM_MultyArcRemote.h"

#include "engine/fsm/FsmActionRegistry.h"

QV_FSM_ACTION(PM_MultyArcRemote) {
    a.Setting("_Owner", &PM_MultyArcRemote::_Owner)
        .Setting("RemoteActorID", &PM_MultyArcRemote::RemoteActorID)
        .Setting("RemoteCount", &PM_MultyArcRemote::RemoteCount)
        .Setting("DeltaTime", &PM_MultyArcRemote::DeltaTime)
        .Setting("EndEvent", &PM_MultyArcRemote::EndEvent);
}

// The index is unused because each shot has the same angle, 0; without a generator nothing is
// fired, yet the answer is still true.
bool PM_MultyArcRemote::_Shot(int) {
    if (URemoteGenerator* generator = _GetOwner())
        generator->OnShotByDirection(RemoteActorID.Value(), URemoteGenerator::eSTART_DIRECTION::CharacterForward, 0);
    return true;
}
