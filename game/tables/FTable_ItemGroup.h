#pragma once
#include <cstdint>
#include <vector>

#include "game/tables/FOrderedMap.h"
#include "game/tables/FWeightedDraw.h"
#include "game/tables/_Table_Base.h"

// Weighted item (drop) groups ("item_group"): every row adds one entry to its group.
class FTable_ItemGroup : public _Table_Base {
public:
    struct INFO {
        std::int32_t LinkID = 0;  // the buff the item gives
        std::int32_t Proc = 0;    // draw weight
    };

    FOrderedMap<std::int32_t, std::vector<INFO>> Data;

    // One entry of the group drawn by weight; none after a report when the group is missing or all weights are 0.
    const INFO* Get(int groupID, const FWeightedDraw::RandomRange& random = FWeightedDraw::Default()) const;
    bool IsGroup(int groupID) const { return Data.Contains(groupID); }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
