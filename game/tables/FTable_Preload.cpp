/*
 * Appends one path per row; the first row with an empty PREPEP cell ends the table.
 */
#include "game/tables/FTable_Preload.h"

bool FTable_Preload::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    INFO info;
    reader.get(row, "PREPEP", info.Prefab);
    if (info.Prefab.empty()) return false;
    Data.push_back(std::move(info));
    return true;
}
