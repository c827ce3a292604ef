#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/tables/FOrderedMap.h"
#include "game/tables/MonsterEnums.h"
#include "game/tables/_Table_Base.h"

// The waves of every stage level ("spawn"): per level, per spawn type, the rows in table order.
class FTable_SpawnGroup : public _Table_Base {
public:
    static constexpr int MaxStageLevel = 20;

    struct MONSTER_GROUP {
        std::int32_t MonsterGroupID = 0;
        std::int32_t MonsterCount = 0;
    };
    struct INFO {
        std::int32_t SpawnCount = 0;
        std::array<MONSTER_GROUP, 3> MonsterGroupArray{};
    };
    using LevelData = FOrderedMap<eSPAWN_GROUP_TYPE, std::vector<INFO>>;

    std::array<LevelData, MaxStageLevel + 1> DataArray;  // index = stage level; level 0 holds nothing

    // The spawn types of one stage level, in table order; none after a report outside 0 to 20.
    const LevelData* GetData(int level) const;

    bool Init_CSV(const FTableSource& source, std::string_view name, int StartRow = 0, int StartCol = 0);

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
