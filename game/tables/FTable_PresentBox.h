#pragma once
#include <cstdint>
#include <vector>

#include "game/tables/FGoods.h"
#include "game/tables/FOrderedMap.h"
#include "game/tables/FWeightedDraw.h"
#include "game/tables/_Table_Base.h"

// The rewards of the two present boxes ("reward"), drawn by weight within a group.
class FTable_PresentBox : public _Table_Base {
public:
    struct INFO {
        eGOODS_TYPE GoodsType = eGOODS_TYPE::None;
        std::int32_t CountMin = 0;
        std::int32_t CountMax = 0;
        std::int32_t Rate = 0;  // draw weight
    };

    FOrderedMap<eGOODS_GROUP, std::vector<INFO>> Data;

    // One row of the group drawn by weight; none after a report when the group is missing or all rates are 0.
    const INFO* GetRandom(eGOODS_GROUP group,
                          const FWeightedDraw::RandomRange& random = FWeightedDraw::Default()) const;

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
