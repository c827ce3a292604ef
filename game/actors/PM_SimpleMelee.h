#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/fsm/FsmAction.h"

class UMonster;

// The plain melee behaviour a monster graph can be made of: walk to the target and strike while
// within the attack distance. Never finishes by itself.
class PM_SimpleMelee : public qv::FsmAction {
public:
    qv::FsmObject Target;
    qv::FsmFloat AttackDistance;

    void OnReset() override { AttackDistance = 1.5f; }
    void OnEnter() override;
    void OnUpdate() override { _Tick(); }
    void OnExit() override;

private:
    void _Tick();

    qv::Ref<UMonster> _Monster;
    qv::Vec3 _LastDestination{0, 0, 0};
    bool _HasDestination = false;
};
