#pragma once
#include "game/stage/fsm/PM_FsmRemoteGenerator.h"

// Several projectiles at points of the target, one every DeltaTime: with random positions, a rain
// of shells around it.
class PM_MultyRemoteByPos : public PM_FsmRemoteGeneratorMulty {
public:
    qv::FsmEnum<URemoteGenerator::eTARGET> Target;
    qv::FsmEnum<eLOCATION> TargetLocation;
    qv::FsmBool UseRandomPosition;
    qv::FsmFloat RandomRadius;
    qv::FsmEnum<eROTATION> Rotation;

    void OnReset() override;

protected:
    bool _Shot(int index) override;
};
