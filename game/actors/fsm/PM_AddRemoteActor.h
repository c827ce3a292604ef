#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Fires one projectile row from the actor on the owner object: a character fires it at its attack
// target; a projectile passes on its own shooter and target.
class PM_AddRemoteActor : public PM_FsmStateAction {
public:
    qv::FsmOwner _Owner;
    qv::FsmInt RemoteActorTableID;

    void OnReset() override;
    void OnEnter() override;
};
