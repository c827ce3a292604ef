/*
 * Picks a monster's behaviour anew on each tick: idle without a live target, run while the target
 * is out of reach, attack once it is near. OnEnter and OnUpdate share _Tick, so the first choice
 * is made on entry. _HasDestination tells whether _LastDestination still describes the agent's
 * path, so it is cleared wherever _Tick drops that path.
 */
#include "game/actors/PM_SimpleMelee.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/actors/UMonster.h"
#include "game/frame/assert_cs.h"

QV_FSM_ACTION(PM_SimpleMelee) {
    a.Setting("Target", &PM_SimpleMelee::Target).Setting("AttackDistance", &PM_SimpleMelee::AttackDistance);
}

namespace {
// A new path is asked for only when the target has moved this far from the last destination.
constexpr float kRepathSqrDist = 0.25f * 0.25f;
}  // namespace

void PM_SimpleMelee::OnEnter() {
    _Monster = qv::Ref<UMonster>(owner().GetComponent<UMonster>());
    assert_cs::set(_Monster, owner().name() + " : PM_SimpleMelee 는 몬스터에만 쓸 수 있습니다.");
    _HasDestination = false;
    _Tick();
}

void PM_SimpleMelee::OnExit() {
    if (!_Monster) return;
    if (qv::NavMeshAgent* agent = _Monster->GetNavMeshAgent()) agent->ResetPath();
}

void PM_SimpleMelee::_Tick() {
    UMonster* monster = _Monster.get();
    if (!monster || !monster->IsLive()) return;
    qv::NavMeshAgent* agent = monster->GetNavMeshAgent();
    qv::GameObject* target = Target.Value().get();
    // A target without a UObject has no life to check and counts as valid.
    const auto* targetActor = target ? target->GetComponent<UObject>() : nullptr;
    if (!target || (targetActor && !targetActor->IsLive())) {
        if (agent) agent->ResetPath();
        _HasDestination = false;
        monster->SetAnimation(eANI::_Idle, false, false);
        return;
    }
    qv::Vec3 offset = target->transform().position() - monster->transform().position();
    // Height is ignored, so a target on a step above is still in reach.
    offset.y = 0;
    // Squares are compared: at the default 1.5 the limit is 2.25, so a target 1 away on both x and
    // z (2) is attacked.
    if (glm::dot(offset, offset) > AttackDistance.Value() * AttackDistance.Value()) {
        const qv::Vec3 destination = target->transform().position();
        const qv::Vec3 moved = destination - _LastDestination;
        if (agent && (!_HasDestination || glm::dot(moved, moved) > kRepathSqrDist)) {
            agent->SetDestination(destination);
            _LastDestination = destination;
            _HasDestination = true;
        }
        monster->SetAutoRotationMethod(eAUTO_ROTATION_METHOD::Navigation);
        monster->SetAnimation(eANI::Run, false, false);
        return;
    }
    // Resets only a path requested here, not on every attacking frame.
    if (agent && _HasDestination) agent->ResetPath();
    _HasDestination = false;
    monster->SetAutoRotationMethod(eAUTO_ROTATION_METHOD::Target);
    monster->SetAnimation(eANI::_Attack, false, false);
}
