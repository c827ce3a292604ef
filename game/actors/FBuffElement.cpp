/*
 * Runs one buff on a character, from being applied to being taken off again. Init stores the table
 * row and the caster's data, OnPossess fixes the values and applies the effect, Update counts down
 * the cycle and the life time, and OnUnpossess undoes what can be undone. Effects that are added
 * and later subtracted share one routine called with opposite signs, while one-time and repeated
 * effects have their own. The values saved in OnPossess serve all later steps, so Init and
 * OnPossess must come first, in that order.
 */
#include "game/actors/FBuffElement.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStat_Player.h"
#include "game/frame/FMath.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"

namespace {
constexpr const char* kEffectFolder = "InGame/Effect/Prefab/";
}  // namespace

void FBuffElement::Init(UCharacter* parent, const FTable_Buff::INFO& info, float casterAttackPower,
                        const qv::Vec3& targetPosition) {
    Parent = parent;
    TableInfo = info;
    CasterAttackPower = casterAttackPower;
    TargetPosition = targetPosition;
    bLive = true;
    // Without a positive duration the buff never expires in Update and lasts until it is taken
    // off.
    if (info.Duration <= 0) UseLifeTime = false;
    Duration = info.Duration;
    // The skill power lengthens the duration: 10 seconds at a rate of 0.5 become 15. With no stage
    // player the table's duration stands.
    if (info.ApplySkillPower == eBUFF_SKILLPOWER::TimeBuildUp)
        if (const float* power = _StagePlayerSkillPower()) Duration = info.Duration * (1.0f + *power);
}

// Returns a pointer rather than a value so that callers can tell a missing stage, player or combat
// part from a rate of zero.
const float* FBuffElement::_StagePlayerSkillPower() {
    UCharacter* player = FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlayer() : nullptr;
    IPlayerCombat* combat = player ? player->GetPlayerCombat() : nullptr;
    return combat ? &combat->Skill_AttackPowerRate() : nullptr;
}

float FBuffElement::GetDuration() const { return Duration; }

float FBuffElement::GetLifeRate() const {
    const float duration = GetDuration();
    // The clamp is needed because the last Update can take LifeTime below zero. With 3 of 12
    // seconds left the rate is 0.25; a buff without a duration reads as full.
    return duration > 0 ? std::clamp(LifeTime / duration, 0.0f, 1.0f) : 1.0f;
}

void FBuffElement::OnPossess() {
    LifeTime = GetDuration();
    CycleTime = TableInfo.Cycle;
    UseCycleTime = TableInfo.Cycle > 0;
    // The values are saved once, so a skill power that changes while the buff runs does not alter
    // what is later subtracted.
    SavedValue01 = TableInfo.Value01;
    if (TableInfo.ApplySkillPower == eBUFF_SKILLPOWER::EffectBuildUp)
        if (const float* power = _StagePlayerSkillPower()) SavedValue01 = TableInfo.Value01 * *power;
    SavedValue02 = TableInfo.Value02;

    _ApplyPossessEffect();
    if (!TableInfo.BeginEffectPrefab.empty() && Parent)
        AttachedEffect = qv::Ref<qv::GameObject>(Parent->OnEffect(kEffectFolder + TableInfo.BeginEffectPrefab));
    // The first cycle effect lands at once instead of after one full cycle. A buff with no cycle
    // gets just this one.
    _ApplyCycleEffect();
}

void FBuffElement::OnUnpossess(bool endEffect) {
    // The begin effect is stopped and released first, because the end effect takes over the same
    // reference.
    if (AttachedEffect) {
        if (FActorLinks::Get().Effects) FActorLinks::Get().Effects->StopEffect(*AttachedEffect);
        AttachedEffect.reset();
    }
    if (endEffect && !TableInfo.EndEffectPrefab.empty() && Parent)
        AttachedEffect = qv::Ref<qv::GameObject>(Parent->OnEffect(kEffectFolder + TableInfo.EndEffectPrefab));
    // This runs whether or not an end effect was asked for, so changed rates are always taken
    // back.
    _ApplyRemoveEffect();
}

void FBuffElement::Update(float deltaTime) {
    assert_cs::set(bLive);
    // The cycle is handled before the life time, so a tick that falls due in the buff's final
    // update still lands.
    if (UseCycleTime) {
        CycleTime -= deltaTime;
        if (CycleTime <= 0) {
            _ApplyCycleEffect();
            // Adding the cycle instead of resetting it keeps the overshoot: at a cycle of 1, a
            // timer at -0.05 goes on from 0.95. At most one tick lands per call, and a long frame
            // is caught up in the following ones.
            CycleTime += TableInfo.Cycle;
        }
    }
    if (UseLifeTime) {
        LifeTime -= deltaTime;
        // Only the flag changes here; the effect stays applied until OnUnpossess.
        if (LifeTime <= 0) bLive = false;
    }
}

// A share of the player's base hit points: 200 at a value of 0.1 gives 20. A holder without player
// stats gives 0.
float FBuffElement::_MapHPAmount() const {
    UStat_Player* stat = Parent ? Parent->GetStat_Player() : nullptr;
    return stat ? stat->GetBaseHP() * SavedValue01 : 0.0f;
}

// Applies the effect with sign 1 and takes it back with sign -1. The result tells whether the buff
// type belongs here, not whether anything changed: a missing stat or stage still returns true,
// which keeps the callers from going on to their own switch. A type fits here only if the opposite
// sign fully cancels it.
bool FBuffElement::_ApplyReversibleEffect(float sign) {
    UCharacter& holder = *Parent;
    UStatBase* stat = holder.GetStat();
    IActorStage* stage = FActorLinks::Get().Stage;
    const float v = SavedValue01 * sign;
    const bool gain = sign > 0;
    switch (TableInfo.BuffType) {
        case eBUFF_TYPE::Ice:
            if (stat) gain ? stat->Increase_Ice() : stat->Decrease_Ice();
            return true;
        case eBUFF_TYPE::Invisible:
            if (stat) gain ? stat->Increase_Invisible() : stat->Decrease_Invisible();
            return true;
        case eBUFF_TYPE::MoveSpeedRate:
            if (stat) stat->Buff_MoveSpeedRate += v;
            // The new rate must be stored before these calls, which apply the holder's speeds
            // again.
            holder.ApplySpeed_NavAgent();
            holder.OnModified_AnimationSpeed();
            return true;
        case eBUFF_TYPE::Global_MoveSpeedRate:
            if (stage) {
                stage->GlobalMonster_MoveSpeedRate() += v;
                stage->ReapplyMonsterMoveSpeed();
            }
            return true;
        case eBUFF_TYPE::AttackSpeedRate:
            if (stat) stat->Buff_AttackSpeedRate += v;
            holder.OnModified_AnimationSpeed();
            return true;
        case eBUFF_TYPE::Global_AttackSpeedRate:
            if (stage) {
                stage->GlobalMonster_AttackSpeedRate() += v;
                stage->ReapplyMonsterAnimationSpeed();
            }
            return true;
        case eBUFF_TYPE::Player_HPDrain:
            holder.AssertIsPlayer();
            if (UStat_Player* player = holder.GetStat_Player()) player->DrainHP += v;
            return true;
        case eBUFF_TYPE::AttackPowerRate:
            if (stat) stat->Buff_AttackPowerRate += v;
            return true;
        case eBUFF_TYPE::Global_AttackPowerRate:
            if (stage) stage->GlobalMonster_AttackPowerRate() += v;
            return true;
        case eBUFF_TYPE::SkillCoolTimeReduceRate:
            if (IPlayerCombat* player = holder.GetPlayerCombat_Asserted()) player->Skill_CoolTimeReduceRate() += v;
            return true;
        case eBUFF_TYPE::MapHP:
            holder.AssertIsPlayer();
            if (UStat_Player* player = holder.GetStat_Player()) player->AddAbility_HP(_MapHPAmount() * sign);
            return true;
        case eBUFF_TYPE::Skill_AttackPowerRate:
            if (IPlayerCombat* player = holder.GetPlayerCombat_Asserted()) player->Skill_AttackPowerRate() += v;
            return true;
        case eBUFF_TYPE::GoldIncreaseRate:
            if (stage) stage->GoldIncreaseRate() += v;
            return true;
        case eBUFF_TYPE::AbilityAdd:
            if (IPlayerCombat* player = holder.GetPlayerCombat_Asserted()) {
                // The ability ID is kept as a float in the table value; rounding it the same way
                // both times removes the ability that was added.
                const int id = FMath::RoundToInt(SavedValue01);
                gain ? player->AddAbilityByBuff(id) : player->RemoveAbilityByBuff(id);
            }
            return true;
        default: return false;
    }
}

void FBuffElement::_ApplyPossessEffect() {
    if (_ApplyReversibleEffect(1.0f)) return;
    UCharacter& holder = *Parent;
    IActorStage* stage = FActorLinks::Get().Stage;
    const float v1 = SavedValue01;
    switch (TableInfo.BuffType) {
        case eBUFF_TYPE::StageTimeChange:
            if (stage) stage->AddRemainStateTime(v1);
            break;
        case eBUFF_TYPE::AbilitySelect:
            if (stage) stage->OpenAbilitySelect();
            break;
        case eBUFF_TYPE::ReleaseDebuff: holder.ReleaseBuff_ByKind(eBUFF_KIND::Debuff); break;
        case eBUFF_TYPE::GetGold: {
            const int low = FMath::RoundToInt(v1);
            const int high = FMath::RoundToInt(SavedValue02);
            // The + 1 lets the high value itself be drawn, so 10 and 20 give 10 to 20. A high
            // value below the low one, such as 10 and 0, gives exactly 10.
            const int gold = qv::Random::Range(low, std::max(low, high) + 1);
            if (stage) stage->AddGold(gold);
            const UProjectMng* project = UProjectMng::Inst();
            const bool showGold = !project || project->_EnableDamageGold;  // shown unless switched off
            if (showGold && FActorLinks::Get().Feedback)
                FActorLinks::Get().Feedback->ShowDamageNumber(eDAMAGE_TYPE::Gold, gold, TargetPosition);
            break;
        }
        // These types do their work in _ApplyCycleEffect and are listed so that the default does
        // not report them.
        case eBUFF_TYPE::Fire:
        case eBUFF_TYPE::Position:
        case eBUFF_TYPE::HPRateChange: break;
        default: assert_cs::def(EnumName(TableInfo.BuffType)); break;
    }
}

void FBuffElement::_ApplyCycleEffect() {
    UStatBase* stat = Parent ? Parent->GetStat() : nullptr;
    if (!stat) return;
    switch (TableInfo.BuffType) {
        case eBUFF_TYPE::Fire:
        // Damage is a share of the attack power passed to Init: 50 at a value of 0.2 takes 10 hit
        // points.
        case eBUFF_TYPE::Position: stat->OnChangeHP(-CasterAttackPower * SavedValue01, UStatBase::eCAUSE::Buff); break;
        case eBUFF_TYPE::HPRateChange:
            // The sign of the value decides the direction: with 200 maximum hit points, 0.05
            // restores 10 and -0.05 takes 10.
            stat->OnChangeHP(stat->GetMaxHP() * SavedValue01, UStatBase::eCAUSE::Buff);
            break;
        default: break;
    }
}

void FBuffElement::_ApplyRemoveEffect() {
    if (_ApplyReversibleEffect(-1.0f)) return;
    // The listed types leave nothing to take back. A new type needs a case here or in
    // _ApplyReversibleEffect, or its removal is reported.
    switch (TableInfo.BuffType) {
        case eBUFF_TYPE::Fire:
        case eBUFF_TYPE::Position:
        case eBUFF_TYPE::StageTimeChange:
        case eBUFF_TYPE::HPRateChange:
        case eBUFF_TYPE::AbilitySelect:
        case eBUFF_TYPE::ReleaseDebuff:
        case eBUFF_TYPE::GetGold: break;
        default: assert_cs::def(EnumName(TableInfo.BuffType)); break;
    }
}
