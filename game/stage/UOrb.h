#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/actors/FCombatLinks.h"

// An experience pickup: it bursts out along a direction, rests while drifting, then homes in on the
// player and hands over its experience on arrival. There is no pickup radius: every orb arrives.
class UOrb : public qv::Component {
public:
    int HaveExp = 0;

    void Init(const qv::Vec3& dir, int exp);

    qv::Routine CO_UpdateState_Push(qv::Vec3 dir);
    qv::Routine CO_UpdateState_Stop();
    qv::Routine CO_UpdateState_Pull();

    // What the resource manager calls to start a scattered orb.
    static IOrbs& Starter();
};
