#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Sends the monster's agent a distance along the direction to an object turned by an angle
// (0 towards it, 180 away, 90 sideways); finishes once the path is ready.
class PM_SetAgentDestinationAsDirection : public PM_FsmStateAction {
public:
    qv::FsmOwner Monster;
    qv::FsmObject Target;
    qv::FsmFloat DirectionAngle;
    qv::FsmFloat MoveDistance;

    void OnReset() override;
    void OnEnter() override;
    void OnUpdate() override;
};
