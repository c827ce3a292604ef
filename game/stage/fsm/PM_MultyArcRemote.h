#pragma once
#include "game/stage/fsm/PM_FsmRemoteGenerator.h"

// Several projectiles along the character's facing, one every DeltaTime; the projectile's own arc
// movement carries them to the target.
class PM_MultyArcRemote : public PM_FsmRemoteGeneratorMulty {
protected:
    bool _Shot(int index) override;
};
