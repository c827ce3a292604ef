#include "game/actors/fsm/PM_FSMChangeInt.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UMonster.h"
#include "game/frame/assert_cs.h"

QV_FSM_ACTION(PM_FSMChangeInt) {
    a.Setting("_Owner", &PM_FSMChangeInt::_Owner).Setting("FsmType", &PM_FSMChangeInt::FsmType);
}

void PM_FSMChangeInt::OnEnter() {
    UMonster* monster = _GetOwnerMonster(_Owner);
    if (!monster) return;
    const int value = FsmType.Value();
    if (value < static_cast<int>(eFSM_TYPE::Phase_0) || value >= static_cast<int>(eFSM_TYPE::_Max)) {
        // A hit taken before the first phase ran leaves "OldFSM" at None; the monster would stay in
        // its hit graph for good, so it starts its first phase instead.
        assert_cs::set(false, "PM_FSMChangeInt : 잘못된 FsmType " + std::to_string(value) + " -> Phase_0");
        monster->SetActiveFSM(eFSM_TYPE::Phase_0);
        return;
    }
    monster->SetActiveFSM(static_cast<eFSM_TYPE>(value));
}
