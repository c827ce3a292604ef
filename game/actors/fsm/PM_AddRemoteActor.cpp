/*
 * Creates one remote actor from the table when the graph enters the state, using the actor on the
 * owner object as its source. The action finishes in the same call.
 */
#include "game/actors/fsm/PM_AddRemoteActor.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UObject.h"

QV_FSM_ACTION(PM_AddRemoteActor) {
    a.Setting("_Owner", &PM_AddRemoteActor::_Owner)
        .Setting("RemoteActorTableID", &PM_AddRemoteActor::RemoteActorTableID);
}

void PM_AddRemoteActor::OnReset() {
    PM_FsmStateAction::OnReset();
    RemoteActorTableID = 0;
}

void PM_AddRemoteActor::OnEnter() {
    // Finishing first means that the early returns below cannot leave the action running. A
    // missing or dead actor simply fires nothing.
    Finish();
    qv::GameObject* object = _Owner.Get();
    UObject* actor = object ? object->GetComponent<UObject>() : nullptr;
    if (!actor || !actor->IsLive()) return;
    if (IRemoteActors* remotes = FCombatLinks::Get().RemoteActors)
        remotes->CreateRemoteActorBy(*actor, RemoteActorTableID.Value());
}
