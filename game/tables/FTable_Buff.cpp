/*
 * Reads buff rows into Data, one record per BUFF_ID, with text cells stored as hashes and class
 * cells as enum values.
 */
#include "game/tables/FTable_Buff.h"

bool FTable_Buff::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    INFO info;
    reader.get(row, "BUFF_ID", info.ID);
    // An ID of 0 returns false before the key check, so nothing is stored under 0.
    if (info.ID == 0) return false;
    _RequireNewKey(!Data.Contains(info.ID), "[Table : Buff] ID =" + std::to_string(info.ID) + " @@  ID 중복", reader,
                   row, "BUFF_ID");
    info.DescHash = _ReadHash(reader, row, "STRING");
    reader.get(row, "BUFF_ICON", info.BuffIcon);
    info.BuffKind = _ReadEnum<eBUFF_KIND>(reader, row, "BUFF_CLASS");
    reader.get(row, "EFF_START", info.BeginEffectPrefab);
    reader.get(row, "EFF_END", info.EndEffectPrefab);
    info.BuffType = _ReadEnum<eBUFF_TYPE>(reader, row, "BUFF_TYPE");
    info.BuffOverlap = _ReadEnum<eBUFF_OVERLAP>(reader, row, "OVERLAP");
    reader.get(row, "BUFF_VALUE01", info.Value01);
    reader.get(row, "BUFF_VALUE02", info.Value02);
    reader.get(row, "TIME", info.Duration);
    reader.get(row, "CYCLE", info.Cycle);
    info.ApplySkillPower = _ReadEnum<eBUFF_SKILLPOWER>(reader, row, "SKILL_ABLE");
    // The move leaves the integer ID unchanged, so the key is right whichever argument is
    // evaluated first.
    Data.Add(info.ID, std::move(info));
    return true;
}
