#pragma once
#include "game/stage/fsm/PM_FsmRemoteGenerator.h"

// Several projectiles, each turned DeltaAngle further than the one before: with DeltaTime 0 a fan,
// otherwise a sweep.
class PM_MultyRemoteByDir : public PM_FsmRemoteGeneratorMulty {
public:
    qv::FsmEnum<URemoteGenerator::eSTART_DIRECTION> StartDirection;
    qv::FsmFloat StartAngle;
    qv::FsmFloat DeltaAngle;
    float CurAngle = 0;

    void OnReset() override;

protected:
    void _OnBegin() override { CurAngle = StartAngle.Value(); }
    bool _Shot(int index) override;
};
