#pragma once
#include "game/actors/ActorEnums.h"
#include "game/actors/fsm/PM_FsmStateAction.h"

// Chooses where the character's automatic turning takes its directions from.
class PM_RotationMethod : public PM_FsmStateAction {
public:
    qv::FsmOwner Monster;
    qv::FsmEnum<eAUTO_ROTATION_METHOD> RotationMethod;

    void OnReset() override;
    void OnEnter() override;
};
