#pragma once
#include "game/stage/fsm/PM_FsmRemoteGenerator.h"

// Several projectiles, each turned by its own random angle within a spread around the start direction.
class PM_MultyRemoteByRandomDir : public PM_FsmRemoteGeneratorMulty {
public:
    qv::FsmEnum<URemoteGenerator::eSTART_DIRECTION> StartDirection;
    qv::FsmFloat RandomAngle;

    void OnReset() override;

protected:
    bool _Shot(int index) override;
};
