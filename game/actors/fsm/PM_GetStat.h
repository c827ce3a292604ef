#pragma once
#include <cstdint>

#include "game/actors/fsm/PM_FsmStateAction.h"

// Reads a hit-point value of the character or of its attack target into a float variable,
// optionally shifted by a delta.
class PM_GetStat : public PM_FsmEveryFrameAction {
public:
    enum class eTARGET : std::int32_t { MyStat = 0, TargetStat = 1 };
    enum class eSTAT : std::int32_t { MaxHP = 0, CurHP = 1, CurHP_Rate = 2 };

    qv::FsmOwner Monster;
    qv::FsmEnum<eTARGET> StatTarget;
    qv::FsmEnum<eSTAT> StatType;
    qv::FsmFloat SaveValue;
    qv::FsmFloat DeltaValue;

    void OnReset() override;

protected:
    void _Run() override;
};
