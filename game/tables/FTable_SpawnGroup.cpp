/*
 * Stores waves by stage level and spawn type, and answers one level's waves by index. Init_CSV
 * empties all levels, then the base loader calls _ReadCSV per row until LEVEL is 0.
 */
#include "game/tables/FTable_SpawnGroup.h"

const FTable_SpawnGroup::LevelData* FTable_SpawnGroup::GetData(int level) const {
    // Level 0 passes and gives an empty map, since a row with LEVEL 0 ends the table instead of
    // filling it.
    if (level < 0 || level > MaxStageLevel) {
        assert_cs::set(false);
        return nullptr;
    }
    return &DataArray[level];
}

bool FTable_SpawnGroup::Init_CSV(const FTableSource& source, std::string_view name, int StartRow, int StartCol) {
    // Rows are appended, not keyed, so without this a second load would double every wave.
    for (LevelData& level : DataArray) level.clear();
    return _Table_Base::Init_CSV(source, name, StartRow, StartCol);
}

bool FTable_SpawnGroup::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    int level = 0;
    reader.get(row, "LEVEL", level);
    if (level == 0) return false;
    if (level < 0 || level > MaxStageLevel)
        throw reader.Error(row, "LEVEL", "stage level " + std::to_string(level) + " is not 1 to 20");
    const auto type = _ReadEnum<eSPAWN_GROUP_TYPE>(reader, row, "SPAWN_TYPE");
    INFO& info = DataArray[level].GetOrAdd(type).emplace_back();
    reader.get(row, "SPWAN_COUNT", info.SpawnCount);
    for (int n = 1; n <= 3; ++n) {
        // Columns count from 1 and the array from 0: MONSTER_GROUP_ID1 fills entry 0.
        MONSTER_GROUP& group = info.MonsterGroupArray[n - 1];
        reader.get(row, "MONSTER_GROUP_ID" + std::to_string(n), group.MonsterGroupID);
        reader.get(row, "MONSTER_COUNT" + std::to_string(n), group.MonsterCount);
    }
    return true;
}
