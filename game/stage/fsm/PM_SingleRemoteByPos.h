#pragma once
#include "game/stage/fsm/PM_FsmRemoteGenerator.h"

// One projectile at a point of the target (or at a random ground point around it).
class PM_SingleRemoteByPos : public PM_FsmRemoteGenerator {
public:
    qv::FsmEnum<URemoteGenerator::eTARGET> Target;
    qv::FsmEnum<eLOCATION> TargetLocation;
    qv::FsmBool UseRandomPosition;
    qv::FsmFloat RandomRadius;
    qv::FsmEnum<eROTATION> Rotation;

    void OnReset() override;
    void OnEnter() override;
};
