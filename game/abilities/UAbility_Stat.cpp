/*
 * Applies a stat change once, on possession: Stat selects what changes, and Formula decides how
 * Value counts for maximum health and attack power, while the other cases use Value directly or
 * not at all. The result is kept in the player's stats, the player or the run's data, so it
 * outlasts the ability's object.
 */
#include "game/abilities/UAbility_Stat.h"

#include "game/actors/UPlayer.h"
#include "game/actors/UStat_Player.h"
#include "game/frame/assert_cs.h"
#include "game/stage/UPlayerData.h"

QV_COMPONENT(UAbility_Stat) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("Stat", &UAbility_Stat::Stat)
        .Field("Formula", &UAbility_Stat::Formula)
        .Field("Value", &UAbility_Stat::Value);
}

std::string ToString(eSTAT stat) {
    switch (stat) {
        case eSTAT::MaxHP: return "MaxHP";
        case eSTAT::HPDrain: return "HPDrain";
        case eSTAT::HPFullRecorvery: return "HPFullRecorvery";
        case eSTAT::AttackPower: return "AttackPower";
        case eSTAT::AttackSpeed: return "AttackSpeed";
        case eSTAT::CriticalRate: return "CriticalRate";
        case eSTAT::Evade: return "Evade";
        case eSTAT::Anger: return "Anger";
        case eSTAT::HeadShot: return "HeadShot";
        case eSTAT::Exp: return "Exp";
        case eSTAT::AttackRange: return "AttackRange";
        case eSTAT::SkillCoolTime: return "SkillCoolTime";
        case eSTAT::Revive: return "Revive";
        case eSTAT::MoveSpeedRate: return "MoveSpeedRate";
    }
    // A value outside the listed ones is reported as its number.
    return std::to_string(static_cast<int>(stat));
}

// Percentage takes Value as a fraction: 0.2 on a base of 500 gives 100, while Constant with 20
// gives 20 whatever the base.
float UAbility_Stat::_FormulaValue(float base) const {
    switch (Formula) {
        case eFORMULA::Constant: return Value;
        case eFORMULA::Percentage: return base * Value;
    }
    return 0;
}

void UAbility_Stat::OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info) {
    // GetPlayer returns null until the base has stored the manager, so this call has to come
    // first.
    UAbilityBase::OnPossess(mng, cause, info);
    UPlayer* player = GetPlayer();
    UStat_Player* stat = player ? player->GetStat_Player() : nullptr;
    assert_cs::set(stat, "UAbility_Stat : 플레이어 스탯이 없습니다.");
    if (!stat) return;
    switch (Stat) {
        case eSTAT::MaxHP: stat->AddAbility_HP(_FormulaValue(stat->GetBaseHP())); break;
        case eSTAT::HPDrain: stat->DrainHP += Value; break;
        case eSTAT::HPFullRecorvery:
            // A heal taken at full health would be an empty pick: its Value also raises the maximum.
            if (Value != 0) stat->AddAbility_HP(_FormulaValue(stat->GetBaseHP()));
            // Healing follows the raise so that it can fill up to the new maximum.
            stat->SetHPFullRecovery();
            break;
        case eSTAT::AttackPower: stat->AddAbility_AttackPower(_FormulaValue(stat->GetBaseAttackPower())); break;
        case eSTAT::AttackSpeed: stat->AddAbility_AttackSpeed(Value); break;
        case eSTAT::CriticalRate: stat->AddAbility_CriticalRate(Value); break;
        case eSTAT::Evade: stat->AddAbility_Evade(Value); break;
        // Anger and HeadShot assign where the other rates add up: picks of 0.2 and then 0.3 leave
        // 0.3, while HPDrain would reach 0.5.
        case eSTAT::Anger: stat->AttackAngerRate = Value; break;
        case eSTAT::HeadShot: stat->HeadShotRate = Value; break;
        case eSTAT::Exp:
            // The experience rate belongs to the run, not the player; without run data the pick
            // changes nothing.
            if (UPlayerData* run = UPlayerData::Inst()) run->ExpAddRate += Value;
            break;
        case eSTAT::AttackRange: stat->AddAbility_AttackRangeRate(Value); break;
        case eSTAT::SkillCoolTime: player->Skill_CoolTimeReduceRate += Value; break;
        case eSTAT::Revive: ++player->ReviveCount; break;
        case eSTAT::MoveSpeedRate: stat->AddAbility_MoveSpeedRate(Value); break;
        default: assert_cs::def(ToString(Stat)); break;
    }
}
