/*
 * Registers a burst action that draws a fresh angle for each projectile. No angle is carried from
 * one shot to the next, so the shot index is unused.
 */
#include "game/stage/fsm/PM_MultyRemoteByRandomDir.h"

#include "engine/core/Random.h"
#include "engine/fsm/FsmActionRegistry.h"

QV_FSM_ACTION(PM_MultyRemoteByRandomDir) {
    a.Setting("_Owner", &PM_MultyRemoteByRandomDir::_Owner)
        .Setting("RemoteActorID", &PM_MultyRemoteByRandomDir::RemoteActorID)
        .Setting("StartDirection", &PM_MultyRemoteByRandomDir::StartDirection)
        .Setting("RandomAngle", &PM_MultyRemoteByRandomDir::RandomAngle)
        .Setting("RemoteCount", &PM_MultyRemoteByRandomDir::RemoteCount)
        .Setting("DeltaTime", &PM_MultyRemoteByRandomDir::DeltaTime)
        .Setting("EndEvent", &PM_MultyRemoteByRandomDir::EndEvent);
}

void PM_MultyRemoteByRandomDir::OnReset() {
    PM_FsmRemoteGeneratorMulty::OnReset();
    StartDirection = URemoteGenerator::eSTART_DIRECTION::Target;
    RandomAngle = 90.0f;
}

bool PM_MultyRemoteByRandomDir::_Shot(int) {
    // RandomAngle is the full width of the spread, centred on the start direction: the default 90
    // gives draws between -45 and 45.
    const float half = RandomAngle.Value() * 0.5f;
    if (URemoteGenerator* generator = _GetOwner())
        generator->OnShotByDirection(RemoteActorID.Value(), StartDirection.Enum(), qv::Random::Range(-half, half));
    return true;
}
