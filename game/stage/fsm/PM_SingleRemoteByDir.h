#pragma once
#include "game/stage/fsm/PM_FsmRemoteGenerator.h"

// One projectile along a start direction turned by an angle.
class PM_SingleRemoteByDir : public PM_FsmRemoteGenerator {
public:
    qv::FsmEnum<URemoteGenerator::eSTART_DIRECTION> Direction;
    qv::FsmFloat DeltaAngle;

    void OnReset() override;
    void OnEnter() override;
};
