/*
 * Stops a monster for a damage clip, then switches its active graph back. OnEnter drops the path
 * and starts the clip; OnUpdate waits until the animation state leaves Action and switches once
 * per entry, guarded by _Returned.
 */
#include "game/actors/PM_SimpleHitReturn.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/actors/UMonster.h"
#include "game/frame/assert_cs.h"

QV_FSM_ACTION(PM_SimpleHitReturn) { a.Setting("OldFSM", &PM_SimpleHitReturn::OldFSM); }

void PM_SimpleHitReturn::OnEnter() {
    _Monster = qv::Ref<UMonster>(owner().GetComponent<UMonster>());
    assert_cs::set(_Monster, owner().name() + " : PM_SimpleHitReturn 는 몬스터에만 쓸 수 있습니다.");
    _Returned = false;
    if (!_Monster) return;
    if (qv::NavMeshAgent* agent = _Monster->GetNavMeshAgent()) agent->ResetPath();
    _Monster->SetAutoRotationMethod(eAUTO_ROTATION_METHOD::Menuel);
    _Monster->SetAnimation(eANI::_Damage, true, true);
}

void PM_SimpleHitReturn::OnUpdate() {
    UMonster* monster = _Monster.get();
    if (!monster || _Returned || !monster->IsLive()) return;
    if (monster->GetStateAni() == eSTATE_ANI::Action) return;
    // Both ends of the range count. A value outside it, such as the -1 set by OnReset, falls back
    // to Phase_0.
    const int old = OldFSM.Value();
    const bool phase = old >= static_cast<int>(eFSM_TYPE::Phase_0) && old <= static_cast<int>(eFSM_TYPE::Phase_3);
    monster->SetActiveFSM(phase ? static_cast<eFSM_TYPE>(old) : eFSM_TYPE::Phase_0);
    _Returned = true;
}
