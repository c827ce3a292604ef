#pragma once
#include <cstdint>
#include <string>

#include "game/abilities/UAbilityBase.h"
#include "game/actors/UStatBase.h"

enum class eSTAT : std::int32_t {
    MaxHP = 0,
    HPDrain = 1,
    HPFullRecorvery = 2,
    AttackPower = 3,
    AttackSpeed = 4,
    CriticalRate = 5,
    Evade = 6,
    Anger = 7,
    HeadShot = 8,
    Exp = 9,
    AttackRange = 10,
    SkillCoolTime = 11,
    Revive = 12,
    MoveSpeedRate = 13,
};
std::string ToString(eSTAT stat);

// A stat boost: changes one of the player's stats once, when possessed.
class UAbility_Stat : public UAbilityBase {
public:
    using eFORMULA = UStatBase::eFORMULA;

    eSTAT Stat = eSTAT::MaxHP;
    eFORMULA Formula = eFORMULA::Percentage;
    float Value = 0;

    void OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) override;

private:
    // Value applied to `base` by the formula: itself (Constant) or a share of `base` (Percentage).
    float _FormulaValue(float base) const;
};
