#pragma once
#include <cstdint>

#include "game/tables/FOrderedMap.h"
#include "game/tables/_Table_Base.h"

// The experience the player needs to reach each level during a run ("character_exp").
class FTable_PlayerExp : public _Table_Base {
public:
    struct INFO {
        std::int32_t Level = 0;
        std::int32_t Exp = 0;
    };

    FOrderedMap<std::int32_t, INFO> Data;
    std::int32_t LastLevel = 0;  // the level of the last row read: the highest level of a run

    // None without a report above LastLevel; a level inside the range without a row reports.
    const INFO* Get(int level) const {
        if (level > LastLevel) return nullptr;
        return _GetReported(Data, level, "[Table : PlayerExp] 없는 데이터 접근 ");
    }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
