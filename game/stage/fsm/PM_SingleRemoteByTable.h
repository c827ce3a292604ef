#pragma once
#include "game/stage/fsm/PM_FsmRemoteGenerator.h"

// One projectile placed by its row's attach rules, fired by the emitter's character at its target.
class PM_SingleRemoteByTable : public PM_FsmRemoteGenerator {
public:
    void OnEnter() override;
};
