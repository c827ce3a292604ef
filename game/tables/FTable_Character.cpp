/*
 * Fills the character records in two passes and answers their stat values and prices. The base
 * pass creates one record per character; the stat pass then looks each record up and writes a
 * value and a price into one level slot, so Init_CSV_Base has to run before Init_CSV_Stat. Queries
 * read those slots up to MaxStatLevel and extend the last slot beyond it.
 */
#include "game/tables/FTable_Character.h"

#include <climits>
#include <cmath>

// Gives nullptr for a number outside the five cases; _ReadCSV_Stat relies on that to reject a bad
// STAT_TYPE after its unchecked cast.
const FTable_Character::StatLevels* FTable_Character::INFO::GetStatLevels(eCHARACTER_STAT stat) const {
    switch (stat) {
        case eCHARACTER_STAT::HP: return &StatHP;
        case eCHARACTER_STAT::AttackPower: return &StatAttackPower;
        case eCHARACTER_STAT::AttackSpeedRate: return &StatAttackSpeedRate;
        case eCHARACTER_STAT::MoveSpeedRate: return &StatMoveSpeedRate;
        case eCHARACTER_STAT::SkillCoolTime: return &StatSkillCoolTime;
    }
    return nullptr;
}

// Reuses the const overload so the switch exists once; casting const away is valid because this
// overload runs on a non-const record.
FTable_Character::StatLevels* FTable_Character::INFO::GetStatLevels(eCHARACTER_STAT stat) {
    return const_cast<StatLevels*>(static_cast<const INFO*>(this)->GetStatLevels(stat));
}

// Growth is linear, not compounded: a level 10 value of 100 with rate 0.5 gives 100 * (1 + 0.5 *
// 2) = 200 at level 12. A level below 1 is reported and answered with the level 1 value.
float FTable_Character::INFO::_GrownValue(const StatLevels& levels, float rate, int level) const {
    if (level <= MaxStatLevel) {
        const STAT_INFO* entry = _AtLevel(levels, level);
        return entry ? entry->Value : levels.front().Value;
    }
    return levels.back().Value * (1.0f + rate * static_cast<float>(level - MaxStatLevel));
}

std::int32_t FTable_Character::INFO::_GrownGold(const StatLevels& levels, int level) const {
    if (level <= MaxStatLevel) {
        const STAT_INFO* entry = _AtLevel(levels, level);
        return entry ? entry->LevelupGold : levels.front().LevelupGold;
    }
    const float gold = static_cast<float>(levels.back().LevelupGold) *
                       (1.0f + StatPerLevelRate_NeedGold * static_cast<float>(level - MaxStatLevel));
    // With the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    const float rounded = std::nearbyint(gold);                    // halves go to the even neighbour
    // As a float INT_MAX becomes 2147483648, so the strict comparison keeps the cast below in
    // range; the negation also sends NaN to INT_MAX.
    if (!(rounded < static_cast<float>(INT_MAX))) return INT_MAX;  // prices far beyond any account's gold
    if (rounded < static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<std::int32_t>(rounded);
}

// Level 1 sits at index 0, hence the range check before the subtraction.
const FTable_Character::STAT_INFO* FTable_Character::INFO::_AtLevel(const StatLevels& levels, int level) const {
    if (level < 1 || level > MaxStatLevel) {
        assert_cs::set(false,
                       "[Table : Character] " + std::to_string(ID) + " 스탯 레벨 범위 밖 : " + std::to_string(level));
        return nullptr;
    }
    return &levels[level - 1];
}

bool FTable_Character::Init_CSV_Base(const FTableSource& source, std::string_view name, int StartRow, int StartCol) {
    return Init_CSV(source, name, StartRow, StartCol);
}

// Hands _LoadCSV its own row reader, because the _ReadCSV override handles base rows.
bool FTable_Character::Init_CSV_Stat(const FTableSource& source, std::string_view name, int StartRow, int StartCol) {
    return _LoadCSV(source, name, StartRow, StartCol, [this](CSVReader& reader, int row, int start_col) {
        return _ReadCSV_Stat(reader, row, start_col);
    });
}

bool FTable_Character::_ReadCSV_Base(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    INFO info;
    reader.get(row, "CHARACTER_ID", info.ID);
    if (info.ID == 0) return false;
    _RequireNewKey(!Data.Contains(info.ID), "[Table : Character] " + std::to_string(info.ID) + " 중복", reader, row,
                   "CHARACTER_ID");
    int lock = 0;
    reader.get(row, "LOCK", lock);
    // Only the value 1 locks the character; other numbers leave it unlocked.
    info.StartLock = lock == 1;
    info.Buy_NeedGoods = _ReadEnum<eGOODS_TYPE>(reader, row, "GOODS_TYPE");
    reader.get(row, "GOODS_VALUE", info.Buy_NeedValue);
    reader.get(row, "CHARACTER_PREPEP", info.CharacterPrefab);
    reader.get(row, "CHARACTER_IMG", info.CharacterIcon);
    info.NameHash = _ReadHash(reader, row, "NAME");
    reader.get(row, "SKILL_ICON", info.SkillIcon);
    info.SkillNameHash = _ReadHash(reader, row, "SKILL_NAME");
    info.SkillDescHash = _ReadHash(reader, row, "SKILL_DESC");
    info.Buy_NeedValueStrHash = _ReadHash(reader, row, "PURCHASE_STRING");
    reader.get(row, "INCREASE_HP", info.StatPerLevelRate_HP);
    reader.get(row, "INCREASE_ATK", info.StatPerLevelRate_AtkPow);
    reader.get(row, "INCREASE_SKILL", info.StatPerLevelRate_SkillPow);
    reader.get(row, "INCREASE_GOLD", info.StatPerLevelRate_NeedGold);
    Data.Add(info.ID, std::move(info));
    return true;
}

bool FTable_Character::_ReadCSV_Stat(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    int id = 0;
    reader.get(row, "CHARACTER_ID", id);
    if (id == 0) return false;
    int type = 0;
    reader.get(row, "STAT_TYPE", type);
    if (type == 0) return false;
    // Stat rows never create a character: an unknown ID is reported through Get and then ends in a
    // thrown load error.
    INFO* info = Data.Find(id);
    if (!info) {
        Get(id);  // the lookup's own report
        throw reader.Error(row, "CHARACTER_ID", "character " + std::to_string(id) + " is not in the base rows");
    }
    StatLevels* levels = info->GetStatLevels(static_cast<eCHARACTER_STAT>(type));
    if (!levels) {
        assert_cs::def(_AtCell(std::to_string(type), reader, row, "STAT_TYPE"));
        throw reader.Error(row, "STAT_TYPE", "stat type " + std::to_string(type) + " is not 1 to 5");
    }
    int level = 0;
    reader.get(row, "LV", level);
    // Must come before the indexing below, where level 0 or 11 would fall outside the ten slots.
    if (level < 1 || level > MaxStatLevel) {
        assert_cs::set(false);  // the cell is named by the load error below
        throw reader.Error(row, "LV", "stat level " + std::to_string(level) + " is not 1 to 10");
    }
    // A reference into the stored record, so the two reads fill it in place and no Add is needed.
    STAT_INFO& entry = (*levels)[level - 1];
    reader.get(row, "VALUE", entry.Value);
    reader.get(row, "GOLD", entry.LevelupGold);
    return true;
}
