/*
 * Copies a hit-point figure from the character or its attack target into a graph variable, once or
 * every frame as the base class decides. _Run picks the holder first, then the figure, then adds
 * the delta.
 */
#include "game/actors/fsm/PM_GetStat.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStatBase.h"
#include "game/frame/assert_cs.h"

QV_FSM_ACTION(PM_GetStat) {
    a.Setting("Monster", &PM_GetStat::Monster)
        .Setting("StatTarget", &PM_GetStat::StatTarget)
        .Setting("StatType", &PM_GetStat::StatType)
        .VariableSetting("SaveValue", &PM_GetStat::SaveValue)
        .Setting("DeltaValue", &PM_GetStat::DeltaValue)
        .Setting("_EveryFrame", &PM_GetStat::_EveryFrame);
}

void PM_GetStat::OnReset() {
    PM_FsmEveryFrameAction::OnReset();
    StatTarget = eTARGET::MyStat;
    StatType = eSTAT::MaxHP;
    // None marks a setting as unused: without SaveValue the action does nothing, and without
    // DeltaValue the figure is stored unshifted.
    SaveValue.SetNone();
    DeltaValue.SetNone();
}

void PM_GetStat::_Run() {
    if (SaveValue.IsNone()) return;
    UCharacter* holder = _GetOwner(Monster);
    if (!holder) return;
    switch (StatTarget.Enum()) {
        case eTARGET::MyStat: break;
        case eTARGET::TargetStat: {
            UObject* target = holder->GetAttackTarget();
            // The cast gives null for a missing target or one that is not a character. That is
            // reported, and SaveValue keeps its previous content.
            holder = dynamic_cast<UCharacter*>(target);
            assert_cs::set(holder, "PM_GetStat : 공격 대상이 캐릭터가 아닙니다.");
            break;
        }
        default: assert_cs::def("eTARGET " + std::to_string(StatTarget.Value())); return;
    }
    UStatBase* stat = holder ? holder->GetStat() : nullptr;
    if (!stat) return;
    float value = 0;
    switch (StatType.Enum()) {
        case eSTAT::MaxHP: value = stat->GetMaxHP(); break;
        case eSTAT::CurHP: value = stat->GetCurHP(); break;
        case eSTAT::CurHP_Rate: value = stat->GetHPRate(); break;
        default: assert_cs::def("eSTAT " + std::to_string(StatType.Value())); break;
    }
    // The delta is in the units of the chosen figure: CurHP 80 with -10 stores 70, while
    // CurHP_Rate 0.5 with 0.1 stores 0.6.
    if (!DeltaValue.IsNone()) value += DeltaValue.Value();
    SaveValue.Set(value);
}
