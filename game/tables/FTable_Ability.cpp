/*
 * Turns each row of the ability table into an INFO keyed by its ID, refusing ID 0 and checking for
 * a repeated ID before the rest of the row is read.
 */
#include "game/tables/FTable_Ability.h"

bool FTable_Ability::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    INFO info;
    reader.get(row, "ID", info.ID);
    if (info.ID == 0) return false;
    _RequireNewKey(!Data.Contains(info.ID), "[Table : Ability] ID =" + std::to_string(info.ID) + " @@  ID 중복", reader,
                   row, "ID");
    reader.get(row, "PREFAB", info.AbilityPrefab);
    reader.get(row, "ICON", info.AbilityIcon);
    info.NameHash = _ReadHash(reader, row, "STRING");
    reader.get(row, "PROP", info.ShuffleProp);
    reader.get(row, "ITEM_MAX_COUNT", info.MaxHaveCount);
    info.DescriptionHash = _ReadHash(reader, row, "STRING_SUB");
    int show = 0;
    reader.get(row, "SHOW", show);
    // Only 1 turns the flag on; 0, 2 or -1 leave it off.
    info.ShowManual = show == 1;
    Data.Add(info.ID, std::move(info));
    return true;
}
