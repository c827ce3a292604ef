#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Sends its event once the character's agent has moved a given distance, or has come within a
// given distance of its stopping point. Never finishes by itself.
class PM_IsAgentArriveDistance : public PM_FsmStateAction {
public:
    qv::FsmOwner _Owner;
    qv::FsmFloat MovedDistance;
    qv::FsmFloat RemainDistance;
    qv::FsmEvent _Event;
    float CurMovedDistance = 0;

    void OnReset() override;
    void OnEnter() override { CurMovedDistance = 0; }
    void OnUpdate() override;
};
