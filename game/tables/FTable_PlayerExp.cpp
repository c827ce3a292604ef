/*
 * Reads the experience rows by level and records where the run's levels end.
 */
#include "game/tables/FTable_PlayerExp.h"

bool FTable_PlayerExp::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    INFO info;
    reader.get(row, "LEVEL", info.Level);
    if (info.Level == 0) return false;
    _RequireNewKey(!Data.Contains(info.Level),
                   "[Table : PlayerExp] ID =" + std::to_string(info.Level) + " @@  Level 중복", reader, row, "LEVEL");
    reader.get(row, "EXP", info.Exp);
    // Takes the latest row, not the maximum, so Get's cutoff relies on rows in rising level order.
    LastLevel = info.Level;
    Data.Add(info.Level, info);
    return true;
}
