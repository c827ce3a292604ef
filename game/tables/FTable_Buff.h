#pragma once
#include <cstdint>
#include <string>

#include "game/tables/FOrderedMap.h"
#include "game/tables/BuffEnums.h"
#include "game/tables/_Table_Base.h"

// The buffs ("buff"): timed or permanent effects on a character.
class FTable_Buff : public _Table_Base {
public:
    struct INFO {
        std::int32_t ID = 0;
        std::int32_t DescHash = 0;
        std::string BuffIcon;  // under "InGame/Buff/"
        eBUFF_KIND BuffKind = eBUFF_KIND::NoDisplay;
        std::string BeginEffectPrefab;  // under "InGame/Effect/Prefab/"
        std::string EndEffectPrefab;
        eBUFF_TYPE BuffType = eBUFF_TYPE::Ice;
        eBUFF_OVERLAP BuffOverlap = eBUFF_OVERLAP::Pass;
        eBUFF_CALCULATE BuffCalculate = eBUFF_CALCULATE::Percentage;  // not read from the table
        float Value01 = 0;
        float Value02 = 0;
        float Duration = 0;  // seconds; 0 or less: no time limit
        float Cycle = 0;     // seconds between repeats; 0 or less: none
        eBUFF_SKILLPOWER ApplySkillPower = eBUFF_SKILLPOWER::None;
    };

    FOrderedMap<std::int32_t, INFO> Data;

    const INFO* Get(int id) const { return _GetReported(Data, id, "[Table : Buff] 없는 데이터 접근 "); }
    bool IsData(int id) const { return Data.Contains(id); }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
