/*
 * Creates a projectile on entering, choosing shooter, origin and target by the kind of actor on
 * the owner object. The actor's runtime type decides the cast, so a new kind needs its own case
 * here.
 */
#include "game/actors/fsm/PM_AddRemoteActor.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FFunc.h"
#include "game/frame/assert_cs.h"
#include "game/stage/URemoteActor.h"

QV_FSM_ACTION(PM_AddRemoteActor) {
    a.Setting("_Owner", &PM_AddRemoteActor::_Owner).Setting("RemoteActorTableID", &PM_AddRemoteActor::RemoteActorTableID);
}

void PM_AddRemoteActor::OnReset() {
    PM_FsmStateAction::OnReset();
    RemoteActorTableID = 0;
}

void PM_AddRemoteActor::OnEnter() {
    // Finishing first means that the early returns below cannot leave the graph waiting.
    Finish();
    qv::GameObject* object = _Owner.Get();
    UObject* actor = object ? object->GetComponent<UObject>() : nullptr;
    if (!actor || !actor->IsLive()) return;
    const int id = RemoteActorTableID.Value();
    switch (actor->GetRTTI()) {
        case eRTTI::Player:
        case eRTTI::Monster: {
            auto* character = static_cast<UCharacter*>(actor);
            FFunc::CreateRemoteActor(id, character, character, character->GetAttackTarget());
            break;
        }
        case eRTTI::RemoteActor: {
            auto* remote = static_cast<URemoteActor*>(actor);
            // The shooter stays the original character, while the projectile itself is passed as
            // the origin.
            FFunc::CreateRemoteActor(id, remote->Parent.get(), remote, remote->Target.get());
            break;
        }
        default:
            // Other kinds, the player's clone among them, are reported and fire nothing.
            assert_cs::def(EnumName(actor->GetRTTI()));
            break;
    }
}
