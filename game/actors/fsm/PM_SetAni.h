#pragma once
#include "game/actors/ActorEnums.h"
#include "game/actors/fsm/PM_FsmStateAction.h"

// Asks the character for an animation (a group such as _Attack picks a clip by weight).
class PM_SetAni : public PM_FsmStateAction {
public:
    qv::FsmOwner Monster;
    qv::FsmEnum<eANI> AniID;

    void OnEnter() override;
};
