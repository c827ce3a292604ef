/*
 * Collects paths per character in row order; a row with CHAR_ID 0 or an empty path ends the whole
 * table, not just that character's list.
 */
#include "game/tables/FTable_PreloadChar.h"

bool FTable_PreloadChar::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    int charID = 0;
    reader.get(row, "CHAR_ID", charID);
    if (charID == 0) return false;
    INFO info;
    reader.get(row, "PREPEP", info.Prefab);
    if (info.Prefab.empty()) return false;
    Data.GetOrAdd(charID).push_back(std::move(info));
    return true;
}
