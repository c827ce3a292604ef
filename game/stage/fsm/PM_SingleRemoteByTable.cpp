/*
 * Creates one projectile through FRemoteActorFactory instead of the emitter, passing the emitter's
 * character and its current attack target. The action finishes at once, even when there is no
 * character to fire.
 */
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/fsm/PM_SingleRemoteByTable.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FFunc.h"
#include "game/stage/URemoteActor.h"

QV_FSM_ACTION(PM_SingleRemoteByTable) {
    a.Setting("_Owner", &PM_SingleRemoteByTable::_Owner)
        .Setting("RemoteActorID", &PM_SingleRemoteByTable::RemoteActorID);
}

void PM_SingleRemoteByTable::OnEnter() {
    Finish();
    URemoteGenerator* generator = _GetOwner();
    UCharacter* parent = generator ? generator->Parent.get() : nullptr;
    if (!parent) return;
    URemoteActor* remote =
        FRemoteActorFactory::CreateRemoteActor(RemoteActorID.Value(), parent, parent, parent->GetAttackTarget());
    // `generator` needs no check here, since a non-null `parent` came from it.
    if (remote && generator->IgnoreRemoteActorSound) remote->SoundClip = nullptr;
}
