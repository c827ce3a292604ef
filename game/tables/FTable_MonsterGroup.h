#pragma once
#include <cstdint>
#include <vector>

#include "game/tables/FOrderedMap.h"
#include "game/tables/FTable_Monster.h"
#include "game/tables/FWeightedDraw.h"
#include "game/tables/_Table_Base.h"

// Weighted monster groups ("monster_group"): every row adds one monster to its group.
class FTable_MonsterGroup : public _Table_Base {
public:
    struct INFO {
        std::int32_t MonsterID = 0;
        std::int32_t MonsterProp = 0;  // draw weight
    };

    FOrderedMap<std::int32_t, std::vector<INFO>> DataArray;

    bool IsData(int monsterGroupID) const { return DataArray.Contains(monsterGroupID); }
    // One monster of the group drawn by weight, as its row at the stage level; none after a report.
    const FTable_Monster::INFO* GetRandomMonster(
        int monsterGroupID, int stageLevel, const FTable_Monster& monsters,
        const FWeightedDraw::RandomRange& random = FWeightedDraw::Default()) const;

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
