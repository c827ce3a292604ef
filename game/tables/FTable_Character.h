/*
 * Holds each character's base data together with five arrays of per-level stat values and upgrade
 * prices. The two Init_CSV functions fill the same Data map, base rows first, since stat rows only
 * complete records that exist. Value and gold getters for HP, attack and skill power go on past
 * the last table level, while attack speed and move speed stop there.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/tables/FOrderedMap.h"
#include "game/tables/CharacterStatEnums.h"
#include "game/tables/FGoods.h"
#include "game/tables/_Table_Base.h"

// The playable characters ("character_id") with their five upgradeable stats per level ("character_stat").
class FTable_Character : public _Table_Base {
public:
    // Both the size of each stat array and the level after which the growth rates apply.
    static constexpr int MaxStatLevel = 10;

    struct STAT_INFO {
        float Value = 0;
        std::int32_t LevelupGold = 0;
    };
    using StatLevels = std::array<STAT_INFO, MaxStatLevel>;

    // The stat arrays start zeroed, so a level without a stat row keeps value 0 and price 0.
    struct INFO {
        std::int32_t ID = 0;
        std::string CharacterPrefab;
        std::string CharacterIcon;
        std::int32_t NameHash = 0;
        std::string SkillIcon;
        std::int32_t SkillNameHash = 0;
        std::int32_t SkillDescHash = 0;
        StatLevels StatHP{};
        StatLevels StatAttackPower{};
        StatLevels StatAttackSpeedRate{};
        StatLevels StatMoveSpeedRate{};
        StatLevels StatSkillCoolTime{};  // the skill-power stat
        bool StartLock = false;
        eGOODS_TYPE Buy_NeedGoods = eGOODS_TYPE::None;
        std::int32_t Buy_NeedValue = 0;
        std::int32_t Buy_NeedValueStrHash = 0;
        // Share of the level 10 value added per level above 10: a rate of 2 gives three times that
        // value at level 11 and five times at level 12.
        float StatPerLevelRate_HP = 2;
        float StatPerLevelRate_AtkPow = 2;
        float StatPerLevelRate_SkillPow = 2;
        // One rate for the HP, attack and skill prices; at 1, level 11 costs twice the level 10
        // price.
        float StatPerLevelRate_NeedGold = 1;

        // Any level from 1: table values up to level 10, then level 10 grown by the row's rate per level.
        float GetStatHP_Val(int level) const { return _GrownValue(StatHP, StatPerLevelRate_HP, level); }
        std::int32_t GetStatHP_Gold(int level) const { return _GrownGold(StatHP, level); }
        float GetStatAttackPower_Val(int level) const {
            return _GrownValue(StatAttackPower, StatPerLevelRate_AtkPow, level);
        }
        std::int32_t GetStatAttackPower_Gold(int level) const { return _GrownGold(StatAttackPower, level); }
        float GetStatSkillPower_Val(int level) const {
            return _GrownValue(StatSkillCoolTime, StatPerLevelRate_SkillPow, level);
        }
        std::int32_t GetStatSkillPower_Gold(int level) const { return _GrownGold(StatSkillCoolTime, level); }
        // Levels 1 to 10 only: none (after a report) outside.
        const STAT_INFO* GetStatAttackSpeed(int level) const { return _AtLevel(StatAttackSpeedRate, level); }
        const STAT_INFO* GetStatMoveSpeed(int level) const { return _AtLevel(StatMoveSpeedRate, level); }
        // Reads the level 10 slot itself, whether or not a stat row filled it.
        float GetStatAttackSpeed_Last() const { return StatAttackSpeedRate.back().Value; }
        float GetStatMoveSpeed_Last() const { return StatMoveSpeedRate.back().Value; }

        // The result points into this record and lives only as long as it does.
        const StatLevels* GetStatLevels(eCHARACTER_STAT stat) const;
        StatLevels* GetStatLevels(eCHARACTER_STAT stat);

    private:
        float _GrownValue(const StatLevels& levels, float rate, int level) const;
        std::int32_t _GrownGold(const StatLevels& levels, int level) const;
        const STAT_INFO* _AtLevel(const StatLevels& levels, int level) const;
    };

    FOrderedMap<std::int32_t, INFO> Data;

    // Run this before Init_CSV_Stat, which throws on a character it cannot find in Data.
    bool Init_CSV_Base(const FTableSource& source, std::string_view name, int StartRow = 0, int StartCol = 0);
    bool Init_CSV_Stat(const FTableSource& source, std::string_view name, int StartRow = 0, int StartCol = 0);

    const INFO* Get(int id) const { return _GetReported(Data, id, "[Table : Character ID] 없는 데이터 접근 "); }
    bool IsData(int id) const { return Data.Contains(id); }
    const FOrderedMap<std::int32_t, INFO>& GetDatas() const { return Data; }

protected:
    // Makes the plain Init_CSV path read base rows; Init_CSV_Base depends on this.
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override { return _ReadCSV_Base(reader, row, start_col); }
    bool _ReadCSV_Base(CSVReader& reader, int row, int start_col);
    bool _ReadCSV_Stat(CSVReader& reader, int row, int start_col);
};
