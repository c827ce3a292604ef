/*
 * Holds the player's stats: base values from the account's character levels, plus ability and buff
 * bonuses. Awake loads the bases when LoadFromAccountData is set, and the GetFinal methods combine
 * them with the bonuses on request. Damage rolls, draining on attack and the floor on buff damage
 * are decided here, while the hit-point change itself goes through UStatBase.
 */
#include "game/actors/UStat_Player.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "game/account/UAccountData.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FFunc.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UStat_Player) {
    UStat_Player::DescribeStatFields(t);
    t.Field("LoadFromAccountData", &UStat_Player::LoadFromAccountData)
        .Field("CriticalRate", &UStat_Player::CriticalRate)
        .Field("CriticalPower", &UStat_Player::CriticalPower)
        .Field("Evade", &UStat_Player::Evade);
}

void UStat_Player::Awake() {
    // The account values must be in place before the base class wakes, so that it starts from
    // them.
    if (LoadFromAccountData) _LoadFromAccount();
    UStatBase::Awake();
}

void UStat_Player::_LoadFromAccount() {
    UCharacter* owner = GetParent();
    assert_cs::set(owner && owner->GetRTTI() == eRTTI::Player);
    UAccountData* account = UAccountData::Inst();
    const FCharacterData* record = account ? account->GetCurrentCharacterData() : nullptr;
    UTableManager* tables = UTableManager::Inst();
    // Without a record, tables or a row, the stats keep the values they already had.
    if (!record || !tables) return;
    const FCharacterData& levels = *record;
    const FTable_Character::INFO* row = tables->Character.Get(levels.CharacterTableID);
    if (!row) return;
    BaseHP = row->GetStatHP_Val(levels.Level_StatHP);
    Base_AttackPower = row->GetStatAttackPower_Val(levels.Level_StatAttackPower);
    if (const auto* speed = row->GetStatAttackSpeed(levels.Level_StatAttackSpeed)) Base_AttackSpeedRate = speed->Value;
    if (const auto* move = row->GetStatMoveSpeed(levels.Level_StatMoveSpeed)) Base_MoveSpeedRate = move->Value;
    // Skill power is not kept here: it is written through a reference into the player's combat
    // part.
    if (IPlayerCombat* player = owner ? owner->GetPlayerCombat() : nullptr)
        player->Skill_AttackPowerRate() = row->GetStatSkillPower_Val(levels.Level_StatSkillPower);
}

// Rolls headshot first, then critical; a headshot returns at once, so the two never combine. A
// plain hit leaves dmgType as the caller set it, so it must be initialised beforehand.
float UStat_Player::GetTotalAttackDamage(UObject* hitter, float totalAttackPower, eDAMAGE_TYPE& dmgType) {
    if (!hitter) return 0;
    if (hitter->GetRTTI() == eRTTI::Monster) {
        const auto* monster = dynamic_cast<const IMonsterKind*>(hitter);
        if (monster && monster->GetMonsterType() == eMONSTER_TYPE::Normal && FFunc::IsInPercente(HeadShotRate)) {
            dmgType = eDAMAGE_TYPE::HeadShot;
            const auto* character = dynamic_cast<UCharacter*>(hitter);
            // A headshot deals exactly the hit points the target has left, or the plain attack
            // power if its stat cannot be reached.
            return character && character->GetStat() ? character->GetStat()->GetCurHP() : totalAttackPower;
        }
    }
    if (FFunc::IsInPercente(CriticalRate + Ability_CriticalRate)) {
        dmgType = eDAMAGE_TYPE::Critical;
        return CriticalPower * totalAttackPower;
    }
    return totalAttackPower;
}

float UStat_Player::GetFinalAttackPower() {
    const float hpRate = GetHPRate();
    // The anger bonus grows as hit points fall. At a quarter of them with AttackAngerRate 0.4 the
    // factor is 1 + 0.75 x 0.4 = 1.3, so base 100 plus ability 20 gives 156 before buffs.
    return (1.0f + (1.0f - hpRate) * AttackAngerRate) * (Base_AttackPower + Ability_AttackPower) *
           (1.0f + Buff_AttackPowerRate);
}

float UStat_Player::GetFinalMoveSpeedRate() {
    return Base_MoveSpeedRate * (1.0f + Ability_MoveSpeedRate + Buff_MoveSpeedRate);
}

float UStat_Player::GetFinalAttackSpeedRate() {
    return Base_AttackSpeedRate + Ability_AttackSpeed + Buff_AttackSpeedRate;
}

void UStat_Player::OnAttack(float damage) {
    UCharacter* owner = GetParent();
    // Heals by a share of the damage dealt: DrainHP 0.07 on 200 damage gives 14. A dead player is
    // not healed.
    if (owner && owner->IsLive()) OnChangeHP(DrainHP * damage, eCAUSE::Ability);
}

void UStat_Player::OnChangeHP(float val, eCAUSE cause) {
    // Buff damage never takes the player below 1 hit point.
    if (val < 0 && cause == eCAUSE::Buff) {
        if (CurHP <= 1) return;
        // Both numbers are negative, so max picks the smaller loss: at 5 hit points a hit of -10
        // becomes -4.
        val = std::max(val, -(CurHP - 1));
    }
    UStatBase::OnChangeHP(val, cause);
}

void UStat_Player::AddAbility_HP(float val) {
    Ability_MaxHP += val;
    _CalcMaxHP();
    // Invoked after the recalculation, so listeners read the new maximum.
    _MaxHPChangedDelegate.Invoke();
}

void UStat_Player::_CalcMaxHP() {
    // The rate must be read before MaxHP changes, because it is what carries over: 50 of 100
    // becomes 100 of 200 when the maximum grows by 100.
    const float rate = GetHPRate();
    MaxHP = BaseHP + Ability_MaxHP;
    CurHP = rate * MaxHP;
    _NotifyHP();
}
