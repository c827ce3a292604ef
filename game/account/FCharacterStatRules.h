#pragma once
#include <cstdint>

#include "game/account/FCharacterData.h"
#include "game/tables/FTable_Character.h"

class UAccountData;
class FAccountData;

// The rules of a character's five stat levels: what a level is worth and costs (the character table),
// how far a stat may rise, the level-up bought with gold and the reset that refunds the gold for a
// crystal fee. Stats are numbered in the lobby's order: HP, attack power, attack speed, move speed,
// skill power.
namespace FCharacterStatRules {

constexpr int StatCount = 5;
// Attack and move speed never pass it; the others only while the second planet level is locked.
constexpr int CappedStatLevel = 10;

struct FStat {
    std::int32_t FCharacterData::*Level;
    float (*Value)(const FTable_Character::INFO&, int level);
    std::int32_t (*Gold)(const FTable_Character::INFO&, int level);  // the price of reaching `level`
    bool AlwaysCapped;
};
const FStat& Stat(int stat);

// The cap is lifted for the stats that allow it once the second planet level is open.
bool IsCapLifted(const FAccountData& account);
bool IsCapped(int stat, int level, bool capLifted);
// Every stat stands at the cap or above (the achievement of the fully trained character).
bool IsFullyTrained(const FCharacterData& data);

// Raises the stat one level for its price in gold and saves; false, changing nothing, without the gold.
bool LevelUp(UAccountData& account, FCharacterData& data, const FTable_Character::INFO& info, int stat);

// All gold spent on the character's stat levels.
std::int64_t ResetReturnGold(const FCharacterData& data, const FTable_Character::INFO& info);
// The crystals that fee costs: `goldRate` of the refund, in whole crystals of `goldPerCristal` gold, rounded up.
std::int64_t ResetCristal(std::int64_t returnGold, float goldRate, std::int32_t goldPerCristal);
// Puts every stat back to level 1, takes the crystals, refunds the gold and saves; false, changing
// nothing, without the crystals.
bool Reset(UAccountData& account, FCharacterData& data, std::int64_t needCristal, std::int64_t returnGold);

}  // namespace FCharacterStatRules
