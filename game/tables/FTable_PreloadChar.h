#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/FOrderedMap.h"
#include "game/tables/_Table_Base.h"

// Templates loaded before a stage played with a given character ("CHAR_PRELOAD").
class FTable_PreloadChar : public _Table_Base {
public:
    struct INFO {
        std::string Prefab;
    };

    FOrderedMap<std::int32_t, std::vector<INFO>> Data;

    // The character's list, or none when the table has no row for it.
    const std::vector<INFO>* GetList(int charid) const { return Data.Find(charid); }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
