#pragma once
#include "engine/core/Object.h"
#include "engine/fsm/FsmAction.h"

class UMonster;

// The plain hit reaction a monster's "Hit" graph can be made of: play a damage clip to its end, then
// go back to the phase that was interrupted (OldFSM; the first phase when there was none).
class PM_SimpleHitReturn : public qv::FsmAction {
public:
    qv::FsmInt OldFSM;

    void OnReset() override { OldFSM = -1; }
    void OnEnter() override;
    void OnUpdate() override;

private:
    qv::Ref<UMonster> _Monster;
    bool _Returned = false;
};
