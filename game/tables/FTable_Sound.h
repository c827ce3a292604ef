#pragma once
#include <cstdint>
#include <string_view>

#include "game/tables/FOrderedMap.h"
#include "game/tables/_Table_Base.h"

// The volume factor of every audio clip ("sound"), keyed by the string hash of the clip name.
class FTable_Sound : public _Table_Base {
public:
    struct INFO {
        std::int32_t Hash = 0;
        float Volume = 1;  // 0 to 1
    };

    FOrderedMap<std::int32_t, INFO> Data;

    // None without a report for a clip the table does not name (its volume factor is then 1).
    const INFO* Get(std::string_view key) const;
    const INFO* Get(std::int32_t hash_key) const { return Data.Find(hash_key); }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
