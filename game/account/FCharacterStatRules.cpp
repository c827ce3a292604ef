/*
 * Applies the stat rules through one table, kStats, whose rows tie a level member of
 * FCharacterData to its value, its price and its cap behaviour. LevelUp and Reset check the
 * balance before they touch anything, then change the levels, book the goods on the account and
 * save. A reset needs its refund and fee worked out beforehand, since Reset puts the levels that
 * ResetReturnGold reads back to 1.
 */
#include "game/account/FCharacterStatRules.h"

#include <string>

#include "game/account/UAccountData.h"
#include "game/frame/FMath.h"
#include "game/frame/assert_cs.h"

namespace FCharacterStatRules {

namespace {

using INFO = FTable_Character::INFO;

// A null row counts as value 0, and as price 0 in RateGold.
float RateValue(const FTable_Character::STAT_INFO* info) { return info ? info->Value : 0.0f; }
std::int32_t RateGold(const FTable_Character::STAT_INFO* info) { return info ? info->LevelupGold : 0; }

// The row order is the stat numbering used by callers; moving a row would redirect every stat
// index.
const FStat kStats[StatCount] = {
    {&FCharacterData::Level_StatHP, [](const INFO& i, int l) { return i.GetStatHP_Val(l); },
     [](const INFO& i, int l) { return i.GetStatHP_Gold(l); }, false},
    {&FCharacterData::Level_StatAttackPower, [](const INFO& i, int l) { return i.GetStatAttackPower_Val(l); },
     [](const INFO& i, int l) { return i.GetStatAttackPower_Gold(l); }, false},
    {&FCharacterData::Level_StatAttackSpeed, [](const INFO& i, int l) { return RateValue(i.GetStatAttackSpeed(l)); },
     [](const INFO& i, int l) { return RateGold(i.GetStatAttackSpeed(l)); }, true},
    {&FCharacterData::Level_StatMoveSpeed, [](const INFO& i, int l) { return RateValue(i.GetStatMoveSpeed(l)); },
     [](const INFO& i, int l) { return RateGold(i.GetStatMoveSpeed(l)); }, true},
    {&FCharacterData::Level_StatSkillPower, [](const INFO& i, int l) { return i.GetStatSkillPower_Val(l); },
     [](const INFO& i, int l) { return i.GetStatSkillPower_Gold(l); }, false},
};

}  // namespace

// The index is not checked; it must lie in 0 to StatCount - 1.
const FStat& Stat(int stat) { return kStats[stat]; }

bool IsCapLifted(const FAccountData& account) { return account.MaxPlanetLevel > 1; }

bool IsCapped(int stat, int level, bool capLifted) {
    // Level 10 is already capped, so 9 is the last level from which a capped stat may rise.
    return level >= CappedStatLevel && (kStats[stat].AlwaysCapped || !capLifted);
}

bool IsFullyTrained(const FCharacterData& data) {
    for (const FStat& stat : kStats)
        if (data.*stat.Level < CappedStatLevel) return false;
    return true;
}

bool LevelUp(UAccountData& account, FCharacterData& data, const INFO& info, int stat) {
    const FStat& rule = kStats[stat];
    std::int32_t& level = data.*rule.Level;
    // The price belongs to the level being reached: going from 3 to 4 costs the gold of level 4.
    // The cap does not stop the purchase here, so callers ask IsCapped first.
    const std::int32_t price = rule.Gold(info, level + 1);
    if (account.GetAccountData().Gold < price) return false;
    ++level;
    if (rule.AlwaysCapped) assert_cs::set(level <= CappedStatLevel, "스탯 레벨 초과 : " + std::to_string(level));
    account.AddGold(-static_cast<std::int64_t>(price));
    account.SaveLocal();
    return true;
}

std::int64_t ResetReturnGold(const FCharacterData& data, const INFO& info) {
    std::int64_t gold = 0;
    // Starts at 2 because level 1 is free; a stat at level 3 returns the prices of levels 2 and 3.
    for (const FStat& stat : kStats)
        for (int level = 2; level <= data.*stat.Level; ++level) gold += stat.Gold(info, level);
    return gold;
}

std::int64_t ResetCristal(std::int64_t returnGold, float goldRate, std::int32_t goldPerCristal) {
    const float feeBase = goldRate * static_cast<float>(returnGold);
    const std::int64_t fee = FMath::RoundToInt64(feeBase);
    if (goldPerCristal <= 0) return 0;
    // Integer division plus one for a remainder: a refund of 1000 at rate 0.25 gives a fee of 250,
    // which at 100 gold a crystal is 2 + 1 = 3 crystals.
    return fee / goldPerCristal + (fee % goldPerCristal > 0 ? 1 : 0);
}

bool Reset(UAccountData& account, FCharacterData& data, std::int64_t needCristal, std::int64_t returnGold) {
    if (account.GetAccountData().Cristal < needCristal) return false;
    for (const FStat& stat : kStats) data.*stat.Level = 1;
    account.AddCristal(-needCristal);
    account.AddGold(returnGold);
    account.SaveLocal();
    return true;
}

}  // namespace FCharacterStatRules
